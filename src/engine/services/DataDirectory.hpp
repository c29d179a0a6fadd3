#pragma once

#include <functional>
#include <string>

namespace gb {

/// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

/// The folder that holds the player's files (settings, analytics log). In order of precedence:
/// the `--data-dir` value when given, else $GROUNDBREAK_DATA_DIR, else $XDG_DATA_HOME/groundbreak,
/// else ~/.local/share/groundbreak. Empty values count as not set, and a relative
/// $XDG_DATA_HOME is ignored as the XDG rules require. The folder is not created here.
std::string DataDirectory(const char* cliOverride);
/// The same with the environment read through `env`.
std::string DataDirectory(const char* cliOverride, const EnvironmentLookup& env);

/// The settings file inside a data folder: "<dataDir>/settings.db".
std::string SettingsPath(const std::string& dataDir);

}  // namespace gb
