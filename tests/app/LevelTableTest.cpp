/*
 * Builds a small content folder on disk, breaks it in one place at a time, and compares the
 * messages or refusals that come back. The pieces that must agree are the times and template names
 * in the gameplay scene, the roster in the menu scene, the level files and the autoplay plans.
 * TableContent writes a folder where they do; a test alters the JSON before it is written or the
 * files afterwards. From there it either gathers the messages through Check(), which makes its own
 * engine, or makes an engine on the same folder and tries to start a level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/LevelTable.hpp"
#include "app/Session.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/core/SceneNames.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

/// A content folder whose level table agrees with itself: level 2 is built, the rest are not.
/// `change` edits the gameplay scene and the roster before they are written.
struct TableContent {
    explicit TableContent(const std::function<void(Json& gamePlay, Json& roster)>& change = {}) {
        Json times = Json::array(), levels = Json::array(), roster = Json::array();
        // Rows count from 0 and levels from 1, so row 1 is level 2. The other rows stay null,
        // which the table reads as not built yet.
        for (int i = 0; i < kLevelCount; ++i) {
            times.push_back(180);
            levels.push_back(i == 1 ? Json("Level02") : Json());
            roster.push_back({{"name", "Level " + std::to_string(i + 1)}, {"vehicleTypes", Json::array()}});
        }
        // The order of the objects matters: the tests reach the times through objects/0 and the
        // level list through objects/1, and the expected messages hold the same pointers.
        Json gamePlay = {{"objects", {{{"name", "Hub"}, {"components", {{{"type", "GamePlayScript"}, {"LevelTime", times}}}}},
                                      {{"name", "Levels"}, {"components", {{{"type", "LevelsHandlerScript"}, {"Levels", levels}}}}}}}};
        Json menu = {{"objects", {{{"name", "Roster"}, {"components", {{{"type", "ProController"}, {"levelType", roster}}}}}}}};
        // The second argument is the whole menu scene, not just the roster array, so an edit has
        // to walk down from "objects".
        if (change) change(gamePlay, menu);
        // The empty scenes go first: written after the two real ones, this loop would blank either
        // of them that its list names.
        for (const char* scene : kLoadedScenes) content.Write(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        content.Write("scenes/GamePlay.json", gamePlay.dump());
        content.Write("scenes/MainMenu.json", menu.dump());
        // The objective and the machine are both needed for a clean result; cases below drop one
        // of them and get a message.
        content.Write("levels/Level02.json", R"({"objective": "Drive the truck to the site",
            "root": {"name": "Level02", "children": [{"name": "Truck", "components": [{"type": "VehicleController"}]}]}})");
        std::filesystem::create_directories(std::filesystem::path(content.Root()) / "autoplay");
        // A plan with no steps is enough here, since the unchanged folder passes the check.
        content.Write("autoplay/level02.json", "[]");
    }
    // Each call makes a new engine, so changes made to the folder since construction are taken in.
    // An empty result means that everything agrees.
    std::vector<std::string> Check() {
        Engine engine({content.Root()});
        return LevelTable(engine).CheckAll(engine);
    }
    // Open to the tests, which rewrite or remove files after the constructor has filled the
    // folder.
    test::TempContent content;
};

TEST(LevelTableTest, ATableThatAgreesPassesAndUnbuiltLevelsAreRefused) {
    TableContent table;
    EXPECT_EQ(table.Check(), std::vector<std::string>{});
    Engine engine({table.content.Root()});
    const LevelTable levels(engine);
    // No value means the level may start. Below, value_or("") turns a missing refusal into a plain
    // mismatch of strings.
    EXPECT_FALSE(levels.RefuseLevel(2));
    EXPECT_EQ(levels.RefuseLevel(5).value_or(""), "level 5 is not built yet");
    EXPECT_EQ(levels.RefuseLevel(27).value_or(""), "levels are numbered 1 to 26");
    // Starting an unbuilt level loads nothing.
    EXPECT_EQ(StartLevel(engine, 5).value_or(""), "level 5 is not built yet");
    EXPECT_EQ(engine.FindScene(kGamePlayScene), nullptr);

    // The same answers when the loader sits in a template copy, out of sight of the file alone.
    Json scene = Json::parse(std::ifstream(std::filesystem::path(table.content.Root()) / "scenes/GamePlay.json"));
    // A copy, taken before the entry it comes from is replaced by the template reference.
    Json loader = scene["objects"][1];
    table.content.Write("prefabs/Loader.json", Json{{"root", loader}}.dump());
    scene["objects"][1] = {{"template", "Loader"}};
    table.content.Write("scenes/GamePlay.json", scene.dump());
    // This asks through the engine, not through `levels`, which was built before the scene file
    // was rewritten.
    EXPECT_EQ(LevelTable::RefuseToStart(engine, 5).value_or(""), "level 5 is not built yet");
    EXPECT_FALSE(LevelTable::RefuseToStart(engine, 2));
    EXPECT_EQ(LevelTable::RefuseToStart(engine, 0).value_or(""), "levels are numbered 1 to 26");
}

TEST(LevelTableTest, DisagreementsAreNamedWithFileAndPointer) {
    struct Case {
        const char* what;
        // Runs on the JSON before it is written; `files` runs on the finished folder. Each case
        // fills one and leaves the other empty.
        std::function<void(Json&, Json&)> change;
        std::function<void(test::TempContent&)> files;
        std::string expected;
    };
    // The spelled-out reference return is needed: without it the lambda would return a copy, and
    // the erase or assignment would leave the scene unchanged.
    auto levels = [](Json& g) -> Json& { return g["objects"][1]["components"][0]["Levels"]; };
    const std::string game = "content/scenes/GamePlay.json: ";
    // Pointers count from 0 and the text from 1: /Levels/2 is level 3, /LevelTime/4 is level 5.
    // Erasing index 25 drops the last of 26 entries.
    const Case cases[] = {
        {"a time missing", [](Json& g, Json&) { g["objects"][0]["components"][0]["LevelTime"].erase(25); }, {},
         game + "/objects/0/components/0/LevelTime: LevelTime has 25 entries for 26 levels"},
        {"a level missing", [&](Json& g, Json&) { levels(g).erase(25); }, {},
         game + "/objects/1/components/0/Levels: Levels has 25 entries for 26 levels (null for a level not built yet)"},
        {"a template in the wrong row", [&](Json& g, Json&) { levels(g)[2] = "Level02"; }, {},
         game + "/objects/1/components/0/Levels/2: level 3's template is \"Level02\"; it must be \"Level03\" (levels/Level03.json)"},
        {"a built level without a plan", {}, [](test::TempContent& c) {
             std::filesystem::remove(std::filesystem::path(c.Root()) / "autoplay/level02.json"); },
         game + "/objects/1/components/0/Levels/1: level 2 is built but has no autoplay plan (autoplay/level02.json)"},
        {"a template not in the table", {}, [](test::TempContent& c) { c.Write("levels/Level07.json", R"({"root": {"name": "Level07"}})"); },
         "content/levels/Level07.json: /: a template of level 7, whose Levels entry in scenes/GamePlay.json is not \"Level07\""},
        {"a roster entry missing", [](Json&, Json& m) { m["objects"][0]["components"][0]["levelType"].erase(3); }, {},
         "content/scenes/MainMenu.json: /objects/0/components/0/levelType: the roster has 25 entries for 26 levels"},
        // Numbers past anything real: the pay grows with the time, the prices are cash.
        {"a time of 1e10 s", [](Json& g, Json&) { g["objects"][0]["components"][0]["LevelTime"][4] = 1e10; }, {},
         game + "/objects/0/components/0/LevelTime/4: level 5 gives 1e+10 s; a level gives at most 86400 s"},
        {"a negative price", {}, [](test::TempContent& c) {
             // Only the second price is out of range, so the pointer ends in /1 and 5000 draws no
             // message.
             c.Write("scenes/LevelSelection.json",
                     R"({"objects": [{"name": "Garage", "components": [{"type": "VehicleSelectionScript", "VehiclePrices": [5000, -5]}]}]})"); },
         "content/scenes/LevelSelection.json: /objects/0/components/0/VehiclePrices/1: VehicleSelectionScript.VehiclePrices 1 is -5; "
         "it must be from 0 to 10000000"},
        {"a store offer paying two billion", {}, [](test::TempContent& c) {
             // Two billion still fits a 32-bit int, so it is the limit of 10000000 that catches
             // it, not an overflow.
             c.Write("scenes/Store.json", R"({"objects": [{"name": "Store", "components": [{"type": "StoreScript", "reward": [2000000000],
                 "numberOfvideo": [1]}]}]})"); },
         "content/scenes/Store.json: /objects/0/components/0/reward/0: StoreScript.reward 0 is 2000000000; it must be from 0 to 10000000"},
        // A level without its machine slot would play as an empty world until the time ran out.
        {"a level that is a bare root", {}, [](test::TempContent& c) { c.Write("levels/Level02.json", R"({"objective": "Drive", "root": {"name": "Level02"}})"); },
         "content/levels/Level02.json: /root: level 2 has no machine to drive or work (no VehicleController or MachineCamera in it, "
         "nor in a machine slot)"},
        {"a built level without its objective", {}, [](test::TempContent& c) {
             c.Write("levels/Level02.json", R"({"root": {"name": "Level02", "children": [{"name": "Truck", "components": [{"type": "VehicleController"}]}]}})"); },
         "content/levels/Level02.json: /objective: a level's file holds its objective, the sentence the objective panel shows"},
        {"a crate with no slot marker to set it on", {}, [](test::TempContent& c) {
             // The truck and the objective stay in, so the crate's missing marker is the only
             // thing to report.
             c.Write("levels/Level02.json", R"({"objective": "Set the crates down", "root": {"name": "Level02", "children": [
                 {"name": "Truck", "components": [{"type": "VehicleController"}]},
                 {"name": "Crate", "components": [{"type": "CrateScript"}]}]}})"); },
         "content/levels/Level02.json: /root: level 2's CrateScript needs a pipe's place (an object tagged \"PipePos\"); "
         "the level has none"},
        {"a scene the game loads missing", {}, [](test::TempContent& c) {
             std::filesystem::remove(std::filesystem::path(c.Root()) / "scenes/LevelSelection.json"); },
         "content/scenes/LevelSelection.json: /: the game loads the scene \"LevelSelection\"; it is missing"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's damage out of the next.
        TableContent table(c.change);
        if (c.files) c.files(table.content);
        // The whole list is compared, so a second message caused by the same damage fails the case
        // too.
        EXPECT_EQ(table.Check(), std::vector<std::string>{c.expected}) << c.what;
    }
}

// A level that would be an empty world until its time ran out is refused when it starts, from
// the command line or the driver and when chosen on the level screen, naming its file, as
// validate refuses it; a refused start leaves the stored level as it was.
TEST(LevelTableTest, ALevelWithNoMachineIsRefusedWhenItStarts) {
    struct Case {
        const char* level;
        // Empty when the level should start; otherwise the text expected right after the file
        // name.
        std::string error;
    };
    const Case cases[] = {
        {R"({"objective": "Drive", "root": {"name": "Level02", "children": [{"name": "Truck", "components": [{"type": "VehicleController"}]}]}})", ""},
        {R"({"objective": "Drive", "root": {"name": "Level02"}})", "level 2 has no machine to drive or work"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TableContent table;
        table.content.Write("levels/Level02.json", c.level);
        Engine engine({table.content.Root()});
        // Any number but 2 would do: a start that works stores 2, and a refused one must leave the
        // 7.
        PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 7);
        const std::string error = StartLevel(engine, 2).value_or("");
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), error.empty() ? 2 : 7);
        // The level screen stores the level and loads the scene; the error goes to the window's
        // error screen.
        std::string reported;
        engine.onLoadError = [&reported](const std::string& e) { reported = e; };
        // Set again because a refused start left 7 here, and the scene would then be loaded for
        // the wrong level.
        PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 2);
        engine.LoadScene(kGamePlayScene);
        // One frame runs before the checks, so an error raised by the load call or during that
        // frame is already in `reported`.
        engine.Frame(1.0f / 60.0f);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(reported, "");
        } else {
            // A search rather than an equality, so the message may have more text on either side
            // of the file name and reason.
            EXPECT_NE(error.find("levels/Level02.json: " + c.error), std::string::npos) << error;
            EXPECT_NE(reported.find("levels/Level02.json: " + c.error), std::string::npos) << reported;
        }
    }
}

}  // namespace
}  // namespace gb
