#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// The per-level data of the game as the content holds it: the level templates of the gameplay
/// scene's loader (`Levels`), its time table (`LevelTime`), the roster, the objective texts and
/// the pilot's plans. A level is built when its `Levels` entry names its template; the entry of a
/// level not built yet is null.
class LevelTable {
public:
    /// Reads the level templates and times of the gameplay scene in the content folder of
    /// `engine`, building it detached (no creation steps run). `shownRoot` prefixes file names
    /// in faults ("content").
    explicit LevelTable(Engine& engine, const std::string& shownRoot = "content");

    /// Every way the tables disagree with each other or with the files, one line each as
    /// "file: /json/pointer: reason": the gameplay scene's tables, the rosters of every scene,
    /// the objective texts, the templates and plans on disk and the scenes the game loads.
    std::vector<std::string> CheckAll(Engine& engine);
    /// Why level `level` cannot be played, if it cannot: a number outside the levels, or a level
    /// that is not built yet. Nothing when the gameplay scene itself cannot be read: loading it
    /// reports that.
    std::optional<std::string> RefuseLevel(int level) const;
    /// RefuseLevel as a level start asks it: read from the gameplay scene's file alone when its
    /// loader lists the levels there, which spares building the whole scene once more just
    /// before it is loaded; otherwise from a LevelTable.
    static std::optional<std::string> RefuseToStart(Engine& engine, int level);
    /// Whether level `level` (1-based) has a template.
    bool IsBuilt(int level) const;

private:
    void ReadGamePlay(Engine& engine);
    void ReadRosters(Engine& engine);
    void CheckFiles();
    void Fail(const std::string& file, const std::string& pointer, const std::string& reason);

    std::string root;
    std::string shown;
    std::vector<std::string> templates;  // "" for a level not built yet
    bool haveLevels = false;
    std::vector<std::string> faults;
};

}  // namespace gb
