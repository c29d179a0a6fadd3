#pragma once

#include <string>

#include "engine/services/LinksService.hpp"

namespace gb {

/// The desktop links service: hands an http or https address to the desktop's opener program,
/// started directly with the address as its one argument (no shell), detached from the game.
/// Any other address is refused. With GROUNDBREAK_NO_LINKS set in the environment nothing is
/// started and the address is only logged.
class LocalLinks final : public LinksService {
public:
    /// Where links go; the app fills these from its settings.
    struct Settings {
        /// Store page address; "{appId}" is replaced by the percent-encoded app id, and the id is
        /// appended when the template has no placeholder. The default is a placeholder address
        /// that the published build replaces with its store's.
        std::string storeUrlTemplate = kDefaultStoreUrlTemplate;
        /// The program that opens an address, looked up on PATH.
        std::string opener = "xdg-open";
    };

    static constexpr const char* kDefaultStoreUrlTemplate = "https://store.groundbreak.example/apps/{appId}";

    LocalLinks();
    explicit LocalLinks(Settings settings);

    bool OpenUrl(const std::string& url) override;
    bool OpenStorePage(const std::string& appId) override;

    /// Why the last call refused or failed ("" after a success).
    const std::string& LastError() const { return lastError; }

    /// Whether `url` is an absolute http or https address with a host and no spaces or control
    /// characters.
    static bool IsWebUrl(const std::string& url);
    /// The store page address for `appId` from `urlTemplate`.
    static std::string StorePageUrl(const std::string& urlTemplate, const std::string& appId);

private:
    bool Launch(const std::string& url);

    Settings settings;
    std::string lastError;
};

}  // namespace gb
