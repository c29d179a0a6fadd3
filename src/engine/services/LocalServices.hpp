#pragma once

#include <string>

#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalLinks.hpp"
#include "engine/services/SettingsStore.hpp"

namespace gb {

/// The desktop services of one run: the settings file and the analytics log in the data folder
/// and the links opener, installed behind PlayerPrefs, Analytics and Links for as long as this
/// object lives. Destroying it writes the buffered analytics events and puts the in-memory
/// defaults back.
class LocalServices {
public:
    /// Opens "<dataDir>/settings.db" and "<dataDir>/analytics.jsonl" and installs the services.
    /// The settings file may come up damaged or unusable; `SettingsStatus` says so and the run
    /// goes on.
    explicit LocalServices(const std::string& dataDir, LocalLinks::Settings links = {});
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// How the settings file opened; its message (if any) is for the player's terminal.
    const SettingsOpenStatus& SettingsStatus() const { return settingsStatus; }
    SettingsStore& GetSettings() { return settings; }
    LocalAnalytics& GetAnalytics() { return analytics; }
    LocalLinks& GetLinks() { return links; }

private:
    SettingsStore settings;
    SettingsOpenStatus settingsStatus;
    LocalAnalytics analytics;
    LocalLinks links;
};

}  // namespace gb
