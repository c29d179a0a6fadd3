/*
 * Checks that the level data in the content folder agrees with itself, and says whether a level
 * can be started. Constructing a table builds the gameplay scene detached and notes which levels
 * have a template; CheckAll then adds the other scenes, the level files and the objectives, and
 * returns the collected faults. IsBuilt and RefuseLevel answer from the noted templates.
 * RefuseToStart first tries to answer from the scene's JSON alone and makes a full table only when
 * that does not settle it.
 */
#include "app/LevelTable.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/Session.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/TemplateCache.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/LevelsHandlerScript.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/core/SceneNames.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/frontend/ProController.hpp"
#include "game/machines/MachineCamera.hpp"
#include "game/missions/ConcretePour.hpp"
#include "game/missions/CrateScript.hpp"
#include "game/missions/PipeScript.hpp"
#include "game/missions/Ramba.hpp"
#include "game/missions/SteelBarPlacement.hpp"
#include "game/frontend/StoreScript.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"

namespace gb {
namespace fs = std::filesystem;

namespace {
// At least two digits: level 3 is "Level03" and level 12 is "Level12". Levels entries and template
// files are matched against this exact form.
std::string TemplateName(int level) { return fmt::format("Level{:02d}", level); }

/// The pointer of the first component of `type` in a scene file (and of its `field` when the
/// entry sets it), searching objects, children and overrides; "/" when the file does not name it.
std::string FieldPointer(const Json& file, std::string_view type, std::string_view field) {
    struct Item {
        const Json* object;
        std::string pointer;
    };
    // A depth-first walk with its own stack. The items point into `file`, which must stay
    // unchanged meanwhile.
    std::vector<Item> stack;
    if (file.contains("objects") && file["objects"].is_array()) {
        // Pushed from last to first so that they pop in file order, which is what makes the match
        // the first one. The test comes before the decrement takes effect, so the unsigned index
        // stops at 0 without wrapping.
        for (size_t i = file["objects"].size(); i-- > 0;) stack.push_back({&file["objects"][i], "/objects/" + std::to_string(i)});
    }
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        const Json& o = *it.object;
        if (!o.is_object()) continue;
        if (o.contains("components") && o["components"].is_array()) {
            const Json& list = o["components"];
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].is_object() || list[i].value("type", "") != type) continue;
                const std::string c = it.pointer + "/components/" + std::to_string(i);
                // A component that leaves the field out still ends the search, and the pointer
                // then stops at the component. A caller that needs the field itself must check the
                // ending, as RefuseToStart does.
                return list[i].contains(field) ? c + "/" + std::string(field) : c;
            }
        }
        if (o.contains("overrides") && o["overrides"].is_object()) {
            for (const auto& [path, entry] : o["overrides"].items()) {
                // An override counts only if it sets the field, unlike a component entry;
                // otherwise the search goes on to the children.
                if (entry.is_object() && entry.contains(type) && entry[type].is_object() && entry[type].contains(field)) {
                    return it.pointer + "/overrides/" + path + "/" + std::string(type) + "/" + std::string(field);
                }
            }
        }
        if (o.contains("children") && o["children"].is_array()) {
            for (size_t i = o["children"].size(); i-- > 0;) {
                stack.push_back({&o["children"][i], it.pointer + "/children/" + std::to_string(i)});
            }
        }
    }
    return "/";
}

/// Builds a scene file detached; the objects go when the builder does.
struct DetachedScene {
    // Kept beside the objects so that a fault found in a built component can be traced to its
    // place in the file with FieldPointer.
    Json json;
    // Owns the built objects: pointers from Find or ForEach are valid only as long as this struct
    // lives.
    std::unique_ptr<SceneBuilder> builder;

    /// Calls `visit` on every object, parents before children.
    void ForEach(const std::function<void(GameObject&)>& visit) const {
        std::vector<GameObject*> stack(builder->Roots().rbegin(), builder->Roots().rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            visit(*o);
            // Children are pushed first to last and so visited last to first. Use Find where the
            // order of siblings matters.
            for (const Transform* c : o->GetTransform().Children()) stack.push_back(&c->GetGameObject());
        }
    }

    // Collects the components of type T, derived types included, in scene order. Nothing is
    // filtered by active state, so components on inactive objects count as well.
    template <class T>
    std::vector<T*> Find() const {
        std::vector<T*> out;
        std::vector<GameObject*> stack(builder->Roots().rbegin(), builder->Roots().rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->Components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
            const auto& children = o->GetTransform().Children();
            for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(&(*c)->GetGameObject());
        }
        return out;
    }
};

/// Null when the file cannot be read or built: validate reports that fault on its own.
std::unique_ptr<DetachedScene> BuildDetached(Engine& engine, TemplateCache& cache, const fs::path& file) {
    auto scene = std::make_unique<DetachedScene>();
    std::string err;
    if (!SceneBuilder::ReadJson(file.string(), file.filename().string(), scene->json, err)) return nullptr;
    scene->builder = std::make_unique<SceneBuilder>(engine, file.filename().string(), cache);
    if (!scene->builder->Build(scene->json, true)) return nullptr;
    return scene;
}

/// One copy of a template, built detached as a scene would hold it; null when it cannot be built.
std::unique_ptr<DetachedScene> BuildTemplateCopy(Engine& engine, TemplateCache& cache, const std::string& name) {
    auto scene = std::make_unique<DetachedScene>();
    // The smallest scene that holds the template: one object naming it, as in
    // {"objects":[{"template":"Level03"}]}.
    scene->json = Json{{"objects", Json::array({Json{{"template", name}}})}};
    scene->builder = std::make_unique<SceneBuilder>(engine, name, cache);
    if (!scene->builder->Build(scene->json, true)) return nullptr;
    return scene;
}

/// Whether a component is a `T` (or derives from one).
template <class T>
bool Is(const Component& c) {
    // An ordinary function for each type, so that its address can stand in the kMissionNeeds
    // table.
    return dynamic_cast<const T*>(&c) != nullptr;
}

/// What a level's mission objects need in the level: a component of `type` works only on an
/// object tagged `tag` (a park marker, a dig point, a bar's place), without which it can never
/// finish.
struct MissionNeed {
    // Names the component in the message only when no actual component is at hand; the matching
    // itself is done by `is`.
    const char* type;
    bool (*is)(const Component&);
    const char* tag;
    const char* what;
};
// A row applies only to levels that contain its component. Tags are compared exactly, upper and
// lower case included, so they must be spelled as the level files spell them.
const MissionNeed kMissionNeeds[] = {
    {"Ramba", &Is<Ramba>, "digpoint", "a dig point"},
    {"ConcretePour", &Is<ConcretePour>, "barPos", "a bar's place"},
    {"SteelBarPlacement", &Is<SteelBarPlacement>, "barPos", "a bar's place"},
    {"CrateScript", &Is<CrateScript>, "PipePos", "a pipe's place"},
    {"PipeScript", &Is<PipeScript>, "PipePos", "a pipe's place"},
};

/// The longest time a level may give, seconds: a day. Pay grows with the time left, so a time
/// past any real level is a typing slip that would pay nonsense.
constexpr float kMaxLevelSeconds = 86400.0f;
/// The most a machine or a store offer may cost or pay.
constexpr int kMaxPrice = 10'000'000;
}  // namespace

// `root` is used to reach files and `shown` only to begin messages. The gameplay scene is read
// here, so IsBuilt and RefuseLevel work without CheckAll.
LevelTable::LevelTable(Engine& engine, const std::string& shownRoot) : root(engine.Content().root), shown(shownRoot) {
    ReadGamePlay(engine);
}

// Returns the faults noted by the constructor together with its own. Call it once per table: the
// list is not cleared, so a second call would add the same faults again.
std::vector<std::string> LevelTable::CheckAll(Engine& engine) {
    for (const char* name : kLoadedScenes) {
        if (!fs::exists(engine.Content().ScenePath(name))) {
            Fail(fmt::format("scenes/{}.json", name), "/", fmt::format("the game loads the scene \"{}\"; it is missing", name));
        }
    }
    ReadRosters(engine);
    CheckFiles();
    // The objective panel and the level strip show each built level's objective.
    for (int level = 1; level <= kLevelCount; ++level) {
        std::string error;
        // IsBuilt comes first, so objectives are read only for levels that have a template. The
        // error text goes in directly behind the root, because Fail would put a file and a pointer
        // before it.
        if (IsBuilt(level) && LevelObjective::Read(engine.Content(), level, &error).empty()) faults.push_back(shown + "/" + error);
    }
    return faults;
}

void LevelTable::Fail(const std::string& file, const std::string& pointer, const std::string& reason) {
    // Gives one line in the form ROOT/FILE: POINTER: REASON, for example
    // "content/levels/Level03.json: /root: ...".
    faults.push_back(shown + "/" + file + ": " + pointer + ": " + reason);
}

void LevelTable::ReadGamePlay(Engine& engine) {
    TemplateCache cache;
    const std::string file = fmt::format("scenes/{}.json", kGamePlayScene);
    auto scene = BuildDetached(engine, cache, engine.Content().ScenePath(kGamePlayScene));
    // Leaves haveLevels false, so neither CheckFiles nor RefuseLevel draws conclusions from a list
    // that was never read.
    if (!scene) return;

    const auto hubs = scene->Find<GamePlayScript>();
    const std::string timePtr = FieldPointer(scene->json, "GamePlayScript", "LevelTime");
    if (hubs.size() != 1) {
        Fail(file, timePtr, fmt::format("the scene needs one GamePlayScript, found {}", hubs.size()));
    } else {
        const auto& times = hubs[0]->LevelTime;
        // A wrong count is noted and the entries that exist are still checked, so one run shows
        // all their faults.
        if (times.size() != static_cast<size_t>(kLevelCount)) {
            Fail(file, timePtr, fmt::format("LevelTime has {} entries for {} levels", times.size(), kLevelCount));
        }
        for (size_t i = 0; i < times.size(); ++i) {
            // Written as "not greater than" so that NaN fails too, as every comparison with it is
            // false. The next test catches infinity; exactly 86400 s still passes.
            if (!(times[i] > 0.0f)) {
                Fail(file, timePtr + "/" + std::to_string(i), fmt::format("level {} has no time", i + 1));
            } else if (!(times[i] <= kMaxLevelSeconds)) {
                Fail(file, timePtr + "/" + std::to_string(i),
                     fmt::format("level {} gives {:g} s; a level gives at most {:g} s", i + 1, times[i], kMaxLevelSeconds));
            }
        }
    }

    const auto loaders = scene->Find<LevelsHandlerScript>();
    const std::string levelsPtr = FieldPointer(scene->json, "LevelsHandlerScript", "Levels");
    // With none or several loaders it is unclear which list counts, so haveLevels stays false.
    if (loaders.size() != 1) {
        Fail(file, levelsPtr, fmt::format("the scene needs one LevelsHandlerScript, found {}", loaders.size()));
        return;
    }
    const auto& levels = loaders[0]->Levels;
    if (levels.size() != static_cast<size_t>(kLevelCount)) {
        Fail(file, levelsPtr, fmt::format("Levels has {} entries for {} levels (null for a level not built yet)",
                                          levels.size(), kLevelCount));
    }
    haveLevels = true;
    // Sized by kLevelCount and not by the list, so a short or long Levels cannot move the range
    // IsBuilt accepts. An empty name means not built.
    templates.assign(kLevelCount, "");
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::string at = levelsPtr + "/" + std::to_string(i);
        // A null entry is a level not built yet, which is allowed.
        if (levels[i].IsEmpty()) continue;
        if (levels[i].name != TemplateName(level)) {
            Fail(file, at, fmt::format("level {}'s template is \"{}\"; it must be \"{}\" (levels/{}.json)", level,
                                       levels[i].name, TemplateName(level), TemplateName(level)));
            // The level stays marked as not built, so CheckFiles will also report a template or
            // plan file that carries its number.
            continue;
        }
        // The list may be longer than kLevelCount; an entry past it has no place in `templates`.
        if (level <= kLevelCount) templates[i] = levels[i].name;
        // A level is played with a machine: without one it would be an empty world until the
        // time runs out.
        TemplateCache levelCache;
        // Three outcomes: a template that cannot be built adds no fault here, one without a
        // machine gets that single fault, and only one with a machine goes on to the mission
        // checks.
        if (auto copy = BuildTemplateCopy(engine, levelCache, levels[i].name);
            copy && copy->Find<VehicleController>().empty() && copy->Find<MachineCamera>().empty()) {
            Fail(fmt::format("levels/{}.json", levels[i].name), "/root",
                 fmt::format("level {} has no machine to drive or work (no VehicleController or MachineCamera in it, "
                             "nor in a machine slot)", level));
        } else if (copy) {
            // Gathers all components and tags in one walk, since the needed tag may sit on any
            // object of the level, not just on or near the mission component. The pointers are
            // valid while `copy` lives.
            std::vector<const Component*> components;
            std::set<std::string> tags;
            copy->ForEach([&](GameObject& o) {
                tags.insert(o.tag);
                for (const auto& c : o.Components()) components.push_back(c.get());
            });
            for (const MissionNeed& need : kMissionNeeds) {
                const auto needer = std::find_if(components.begin(), components.end(), [&](const Component* c) { return need.is(*c); });
                const bool present = needer != components.end();
                // One fault a row at most, even if several such components lack the tag, and it
                // names the first one found by its actual type.
                if (present && !tags.contains(need.tag)) {
                    Fail(fmt::format("levels/{}.json", levels[i].name), "/root",
                         fmt::format("level {}'s {} needs {} (an object tagged \"{}\"); the level has none", level,
                                     present ? (*needer)->Type().name : need.type,
                                     need.what, need.tag));
                }
            }
        }
        // Checked even when the template could not be built: the plan is a separate file.
        if (!fs::exists(AutoplayPlanPath(root, level))) {
            Fail(file, at, fmt::format("level {} is built but has no autoplay plan (autoplay/level{:02d}.json)", level, level));
        }
    }
}

void LevelTable::ReadRosters(Engine& engine) {
    const fs::path dir = fs::path(root) / "scenes";
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting gives the faults the same order on every run.
    std::sort(files.begin(), files.end());
    int rosters = 0;
    for (const fs::path& f : files) {
        TemplateCache cache;
        auto scene = BuildDetached(engine, cache, f);
        // A roster in a scene that cannot be built is not counted, so if it was the only one, the
        // fault at the end is reported too.
        if (!scene) continue;
        const std::string file = "scenes/" + f.filename().string();
        // Prices and pays: whole cash amounts from 0 up to a sane top.
        auto checkAmounts = [&](const std::vector<int>& amounts, const char* type, const char* field, int lo, int hi) {
            // Both limits are allowed values. For a reward list of 500 and -1, the second entry
            // fails the lower limit of 0 and the pointer ends in /reward/1.
            for (size_t i = 0; i < amounts.size(); ++i) {
                if (amounts[i] < lo || amounts[i] > hi) {
                    Fail(file, FieldPointer(scene->json, type, field) + "/" + std::to_string(i),
                         fmt::format("{}.{} {} is {}; it must be from {} to {}", type, field, i, amounts[i], lo, hi));
                }
            }
        };
        for (VehicleSelectionScript* garage : scene->Find<VehicleSelectionScript>()) {
            checkAmounts(garage->VehiclePrices, "VehicleSelectionScript", "VehiclePrices", 0, kMaxPrice);
        }
        for (StoreScript* store : scene->Find<StoreScript>()) {
            checkAmounts(store->reward, "StoreScript", "reward", 0, kMaxPrice);
            // Starts at 1 where the prices start at 0, so an offer asking for zero videos is a
            // fault.
            checkAmounts(store->numberOfvideo, "StoreScript", "numberOfvideo", 1, 1000);
        }
        for (ProController* roster : scene->Find<ProController>()) {
            ++rosters;
            if (roster->levelType.size() != static_cast<size_t>(kLevelCount)) {
                Fail("scenes/" + f.filename().string(), FieldPointer(scene->json, "ProController", "levelType"),
                     fmt::format("the roster has {} entries for {} levels", roster->levelType.size(), kLevelCount));
            }
        }
    }
    // The count runs over all scenes: the roster may be in any of them, but at least one must have
    // it.
    if (rosters == 0) Fail("scenes", "/", "no scene holds the level roster (a ProController with levelType)");
}

void LevelTable::CheckFiles() {
    // Without a list every level would look unbuilt, and each file would be reported for nothing.
    if (!haveLevels) return;
    // A level template or plan that the table does not list is a level half added.
    for (const auto& [folder, prefix, what] : {std::tuple{"levels", "Level", "template"},
                                               std::tuple{"autoplay", "level", "plan"}}) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            const int level = LevelOfFile(name, prefix);
            // A negative number marks a name that does not belong to a level; such files are
            // ignored.
            if (level < 0) continue;
            // For example, Level07.json while the seventh Levels entry is null. The opposite case,
            // a listed level without a plan, is caught in ReadGamePlay.
            if (!IsBuilt(level)) {
                Fail(std::string(folder) + "/" + name, "/",
                     fmt::format("a {} of level {}, whose Levels entry in scenes/{}.json is not \"{}\"", what, level,
                                 kGamePlayScene, TemplateName(level)));
            }
        }
    }
}

bool LevelTable::IsBuilt(int level) const {
    // Levels count from 1 and the vector from 0. Before a list has been read the vector is empty,
    // so the answer is false for every level.
    return level >= 1 && level <= static_cast<int>(templates.size()) && !templates[level - 1].empty();
}

std::optional<std::string> LevelTable::RefuseToStart(Engine& engine, int level) {
    if (level < 1 || level > kLevelCount) return fmt::format("levels are numbered 1 to {}", kLevelCount);
    Json scene;
    std::string err;
    // The quick way: only the scene's JSON is read, while a full table builds that scene and every
    // listed template. It answers only when the case is plain; anything else falls through to the
    // table.
    if (SceneBuilder::ReadJson(engine.Content().ScenePath(kGamePlayScene), kGamePlayScene, scene, err)) {
        const std::string at = FieldPointer(scene, "LevelsHandlerScript", "Levels");
        // Only a list written in a component entry: an override's pointer is not escaped.
        if (at.find("/overrides/") == std::string::npos && at.ends_with("/Levels")) {
            const Json& levels = scene.at(Json::json_pointer(at));
            if (levels.is_array() && levels.size() == static_cast<size_t>(kLevelCount)) {
                const Json& entry = levels[static_cast<size_t>(level - 1)];
                if (entry.is_null()) return fmt::format("level {} is not built yet", level);
                // Only the exact expected name is accepted here. Another name is left to the
                // table, which treats that level as not built.
                if (entry == TemplateName(level)) return std::nullopt;
            }
        }
    }
    return LevelTable(engine).RefuseLevel(level);
}

std::optional<std::string> LevelTable::RefuseLevel(int level) const {
    if (level < 1 || level > kLevelCount) return fmt::format("levels are numbered 1 to {}", kLevelCount);
    // If the list could not be read, only the number's range is checked and a level within it is
    // not refused.
    if (haveLevels && !IsBuilt(level)) return fmt::format("level {} is not built yet", level);
    return std::nullopt;
}

}  // namespace gb
