#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

/// A level's objective, the sentence the objective panel and the level strip show: the
/// "objective" text at the top of the level's own file, content/levels/LevelNN.json.
class LevelObjective {
public:
    /// The template (and file) name of level `level`: "Level07".
    static std::string TemplateName(int level);
    /// The objective of level `level` in the content folder `content`; empty when the level has
    /// no file or its file no text, with the reason in `error` when given.
    static std::string Read(const ContentPaths& content, int level, std::string* error = nullptr);
};

}  // namespace gb
