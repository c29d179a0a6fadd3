/*
 * Picks the player's data folder by trying sources in order and taking the first usable one. Paths
 * are only put together as text; the one system query is the user database lookup, made when HOME
 * is empty or missing.
 */
#include "engine/services/DataDirectory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace gb {
namespace {

namespace fs = std::filesystem;

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

std::string HomeDirectory(const EnvironmentLookup& env) {
    if (const char* home = env("HOME"); IsSet(home)) return home;
    // No $HOME (a service manager, a bare container): the account's home from the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account also returns 0 but leaves found null, so both are checked. pw_dir points
    // into buffer and is copied into the returned string before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && IsSet(found->pw_dir)) {
        return found->pw_dir;
    }
    // The last resort is the working directory, which leads to ./.local/share/groundbreak.
    return ".";
}

}  // namespace

std::string DataDirectory(const char* cliOverride, const EnvironmentLookup& env) {
    if (IsSet(cliOverride)) return cliOverride;
    if (const char* dir = env("GROUNDBREAK_DATA_DIR"); IsSet(dir)) return dir;
    // A relative value falls through to the home directory instead of ending the search.
    if (const char* xdg = env("XDG_DATA_HOME"); IsSet(xdg) && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "groundbreak").string();
    }
    return (fs::path(HomeDirectory(env)) / ".local" / "share" / "groundbreak").string();
}

std::string DataDirectory(const char* cliOverride) {
    return DataDirectory(cliOverride, [](const char* name) -> const char* { return std::getenv(name); });
}

std::string SettingsPath(const std::string& dataDir) { return (fs::path(dataDir) / "settings.db").string(); }

}  // namespace gb
