/*
 * Looks up a level's objective sentence in its JSON file. The number, the file's existence, its
 * parsing and the field are checked in turn, and the first failure returns an empty string with
 * its reason.
 */
#include "game/core/LevelObjective.hpp"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/ContentFile.hpp"

namespace gb {

// Two digits are a minimum: 7 gives "Level07", 100 gives "Level100".
std::string LevelObjective::TemplateName(int level) { return fmt::format("Level{:02d}", level); }

std::string LevelObjective::Read(const ContentPaths& content, int level, std::string* error) {
    const std::string shown = "levels/" + TemplateName(level) + ".json";
    const auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return std::string();
    };
    if (level < 1) return fail(fmt::format("there is no level {}", level));
    const std::string path = (std::filesystem::path(content.root) / shown).string();
    std::error_code ec;
    // Given an error code, exists returns false instead of throwing, so a path that can't be
    // examined counts as missing.
    if (!std::filesystem::exists(path, ec)) return fail(shown + ": /: the level has no file");
    Json file;
    std::string err;
    if (!ContentFile::Read(path, shown, file, err)) return fail(err);
    const auto it = file.is_object() ? file.find("objective") : file.end();
    if (it == file.end() || !it->is_string() || it->get<std::string>().empty()) {
        return fail(shown + ": /objective: a level's file holds its objective, the sentence the objective panel shows");
    }
    return it->get<std::string>();
}

}  // namespace gb
