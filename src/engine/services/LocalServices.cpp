/*
 * Opens the settings file, then points the three static facades at this object's own members. The
 * destructor undoes this before those members are destroyed, so the facades are not left pointing
 * at dead services.
 */
#include "engine/services/LocalServices.hpp"

#include <filesystem>

#include "engine/services/Analytics.hpp"
#include "engine/services/DataDirectory.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {

LocalServices::LocalServices(const std::string& dataDir, LocalLinks::Settings linkSettings)
    : analytics((std::filesystem::path(dataDir) / LocalAnalytics::kFileName).string()),
      links(std::move(linkSettings)) {
    settingsStatus = settings.Open(SettingsPath(dataDir));
    PlayerPrefs::SetStore(&settings);
    Analytics::Set(&analytics);
    Links::Set(&links);
}

LocalServices::~LocalServices() {
    // Only detach what is still ours; something else may have been installed since.
    if (&PlayerPrefs::Store() == &settings) PlayerPrefs::SetStore(nullptr);
    if (&Analytics::Get() == &analytics) Analytics::Set(nullptr);
    if (&Links::Get() == &links) Links::Set(nullptr);
    // Written after detaching, so calls through the facade no longer reach this buffer.
    analytics.Flush();
}

}  // namespace gb
