/*
 * Drives the engine through Driver the way an outside script does: one JSON command goes in as a
 * line, one JSON answer comes back, and the tests compare the answer and often the engine's own
 * state. Most tests use a fixture that writes a small scene into temporary content, while others
 * play the game's real levels and its free mode. A scene or level has to be loaded before a
 * command names an object by path. Class-wide fields outlive an Engine, so the tests reset the
 * static state before they start.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>

#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "app/Driver.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/SettingsStore.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/missions/FreeZone.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

/// Counts presses routed to it by a button binding.
class PressCounter : public Behaviour {
public:
    int presses = 0;
    /// Presses of every counter.
    static int total;
    // Adds the binding's argument, not one per click: a single press bound with arg 2 raises both
    // sums by 2.
    void Count(int n) {
        presses += n;
        total += n;
    }
};
int PressCounter::total = 0;
// Lets StaticState::ResetAll zero the total; without it, counts would carry over from one test to
// the next in the same process.
GB_STATIC_RESET([] { PressCounter::total = 0; });
// Registration by name is what lets scene files create the component, button bindings call Count,
// and driver commands reach the fields.
GB_REGISTER(PressCounter).Field(GB_MEMBER(presses)).Field(GB_MEMBER(total)).Method(GB_MEMBER(Count));

// Each test gets its own fixture object, and with it its own temporary content directory and a
// freshly written Panel scene.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        // The scene holds one object for each case: Go presses Count on /Hub with 2, Off is an
        // inactive button, Label has text but no button, and Other is a second counter, used to
        // tell instance fields from class-wide ones.
        content.Write("scenes/Panel.json", R"({"objects": [
            {"name": "Hub", "components": [{"type": "PressCounter"}]},
            {"name": "Other", "components": [{"type": "PressCounter"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "/Hub", "method": "Count", "arg": 2}]}]},
                {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level3"}]}
            ]}
        ]})");
    }
    // Parsing throws on an answer that is not JSON, which fails the test, so each use also checks
    // the form of the answer.
    Json Send(Driver& d, const std::string& line) { return Json::parse(d.Handle(line)); }
    test::TempContent content;
};

TEST_F(DriverTest, PressesReadsAndStepsAsAPlayerWould) {
    Engine engine({content.Root()});
    Driver d(engine);
    EXPECT_TRUE(Send(d, R"({"cmd":"load","scene":"Panel"})")["ok"]);
    EXPECT_TRUE(Send(d, R"({"cmd":"press","path":"/Canvas/Go"})")["ok"]);
    // One press was sent; the 2 is the argument of the button's binding.
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses"})")["value"], 2);
    EXPECT_EQ(Send(d, R"({"cmd":"read","path":"/Canvas/Label"})")["text"], "Level3");
    // The count stands at exactly 30, so neither loading nor pressing has stepped a frame.
    EXPECT_EQ(Send(d, R"({"cmd":"frames","n":30})")["frame"], 30);
    EXPECT_TRUE(Send(d, R"({"cmd":"set","key":"Cash","int":1062})")["ok"]);
    EXPECT_EQ(Send(d, R"({"cmd":"get","key":"Cash"})")["value"], 1062);
    // Reading a path that leads nowhere is reported through "exists".
    EXPECT_FALSE(Send(d, R"({"cmd":"read","path":"/Nowhere"})")["exists"]);

    // Three commands go in and two lines come out: quit is itself answered, and the frames command
    // after it is left alone.
    std::istringstream in(R"({"cmd":"frames","n":1})" "\n" R"({"cmd":"quit"})" "\n" R"({"cmd":"frames","n":1})" "\n");
    std::ostringstream out;
    d.Run(in, out);
    const std::string answers = out.str();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 2);  // nothing after quit
}

TEST_F(DriverTest, RefusesBadCommandsWithAReason) {
    Engine engine({content.Root()});
    Driver d(engine);
    Send(d, R"({"cmd":"load","scene":"Panel"})");
    // Each reason is looked up as a part of the error, so a row may give only the telling words.
    // The large whole numbers are chosen to look harmless if cut to 32 bits: 4294967297 would
    // become 1 frame and 4294967299 level 3. 1e400 is too large for a double and already fails as
    // JSON, while 1e39 is a fine double that exceeds the float range. The limit of 16666.7 seconds
    // is 1000000 frames of 1/60 s.
    const std::pair<std::string, const char*> cases[] = {
        {"not json", "not a JSON line"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"press","path":"/Canvas/Off"})", "did not respond"},
        {R"({"cmd":"press","path":"/Canvas/Label"})", "/Canvas/Label is not a button"},
        {R"({"cmd":"load","scene":"Missing"})", "no scene named \"Missing\""},
        {R"({"cmd":"hold","button":"horn"})", "hold: /button: expected \"throttle\", \"brake\", \"left\" or \"right\""},
        {R"({"cmd":"key","key":"Banana"})", "unknown key \"Banana\""},
        {R"({"cmd":"frames","n":-3})", "frames: /n: expected a whole number from 0 to 1000000, found -3"},
        // Malformed lines and wrong-typed keys are answered, never fatal.
        {"{\"cmd\":\"load\",\"scene\":\"\xff\xfe\"}", "not a JSON line"},
        {"\xc3\x28", "not a JSON line"},
        {R"({"cmd":"frames","n":1e400})", "not a JSON line"},
        {R"({"cmd":"autoplay","steps":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "a command nests lists and objects at most 64 deep"},
        {R"({"cmd":"get","key":"x","type":5})", "get: /type: expected a non-empty string, found 5"},
        {R"({"cmd":"get","key":"x","default":"5"})", "get: /default: expected a whole number, found a string"},
        {R"({"cmd":"key","key":"W","down":"yes"})", "key: /down: expected true or false, found a string"},
        {R"({"cmd":"hold","button":"throttle","down":1})", "hold: /down: expected true or false, found 1"},
        {R"({"cmd":"press","path":5})", "press: /path: expected a non-empty string, found 5"},
        // Numbers beyond what a command can do are refused, naming the limit.
        {R"({"cmd":"seconds","s":1e12})", "seconds: /s: expected a number from 0 to 16666.7, found 1000000000000.0 (1000000 frames of 0.0166667 s)"},
        {R"({"cmd":"frames","n":4294967297})", "frames: /n: expected a whole number from 0 to 1000000, found"},
        {R"({"cmd":"frames","n":18446744073709551615})", "frames: /n: expected a whole number from 0 to 1000000, found"},
        {R"({"cmd":"level","level":4294967299})", "level: /level: expected a whole number from 1 to 26, found 4294967299"},
        {R"({"cmd":"set","key":"Cash","int":1099511627776})", "set: /int: expected a whole number from -2147483648 to 2147483647, found 1099511627776"},
        {R"({"cmd":"set","key":"Cash","float":1e300})", "set: /float: expected a number within the float range, found 1e+300"},
        {R"({"cmd":"set","key":"Cash","int":1,"string":"1"})", "set needs exactly one of"},
        {R"({"cmd":"dt","dt":0})", "dt: /dt: expected a number from 1e-06 to 1, found 0"},
        // A scene is a name, as on the command line.
        {R"({"cmd":"load","scene":"../scenes/Panel"})", "\"../scenes/Panel\" is not a scene name"},
        {R"({"cmd":"load","scene":"/tmp/Panel"})", "is not a scene name"},
        // A name longer than the file system allows is one bad line, not the end of the session.
        {R"({"cmd":"load","scene":")" + std::string(300, 'x') + R"("})", "File name too long"},
        // Fields and methods.
        {R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses","value":"many"})",
         "PressCounter.presses not written: expected a whole number, found a string"},
        {R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses","value":1e10})",
         "PressCounter.presses not written: expected a whole number from -2147483648 to 2147483647, found 10000000000.0"},
        {R"({"cmd":"field","component":"GamePlayScript","field":"currentTime","value":1e39})",
         "GamePlayScript.currentTime not written: expected a number within the float range, found 1e+39"},
        {R"({"cmd":"field","component":"PressCounter","field":"presses"})", "PressCounter.presses belongs to each object: give a \"path\""},
        {R"({"cmd":"field","path":"/Hub","component":"Nothing","field":"x"})", "unknown component type \"Nothing\""},
        {R"({"cmd":"field","path":"/Canvas","component":"PressCounter","field":"x"})", "/Canvas has no PressCounter"},
        {R"({"cmd":"call","path":"/Hub","method":"Count","arg":"two"})", "PressCounter.Count takes an int: call: /arg: expected a whole number, found a string"},
        {R"({"cmd":"call","path":"/Hub","method":"Count"})", "PressCounter.Count takes an int: call: /: missing \"arg\" (a whole number)"},
        {R"({"cmd":"call","path":"/Hub","method":"Fly"})", "no component of /Hub has a method \"Fly\""},
        {R"({"cmd":"find"})", "find needs a \"name\", a \"tag\" or a \"type\""},
        {R"({"cmd":"autoplay"})", "autoplay needs a \"level\" from 1 to 26: none is chosen"},
    };
    // The rows share one session, and their order matters: the rows that use /Hub come after the
    // refused loads and need Panel, so a refused load has to leave the current scene in place.
    for (const auto& [line, reason] : cases) {
        const Json answer = Send(d, line);  // every answer is a JSON line, even for bad bytes
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_NE(answer["error"].get<std::string>().find(reason), std::string::npos) << answer.dump();
    }
}

TEST_F(DriverTest, WritesFieldsCallsMethodsAndFindsByName) {
    Engine engine({content.Root()});
    Driver d(engine);
    Send(d, R"({"cmd":"load","scene":"Panel"})");
    // Writing presses directly bypasses Count, so the class-wide total stays 0 here.
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses","value":7})")["value"], 7);
    EXPECT_EQ(engine.Find("/Hub")->GetComponent<PressCounter>()->presses, 7);
    // /Hub goes from the written 7 to 10, and total becomes 3 + 1 = 4 with the call on /Other
    // below.
    EXPECT_TRUE(Send(d, R"({"cmd":"call","path":"/Hub","component":"PressCounter","method":"Count","arg":3})")["ok"]);
    // Without a "component", the method is looked for among the components of the object.
    EXPECT_TRUE(Send(d, R"({"cmd":"call","path":"/Other","method":"Count","arg":1})")["ok"]);
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses"})")["value"], 10);
    // A class-wide field answers through any instance, and by class name alone.
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Other","component":"PressCounter","field":"total"})")["value"], 4);
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"total","value":40})")["value"], 40);
    EXPECT_EQ(Send(d, R"({"cmd":"field","component":"PressCounter","field":"total"})")["value"], 40);
    EXPECT_EQ(PressCounter::total, 40);
    // Content files never set class-wide state.
    content.Write("scenes/Static.json", R"({"objects": [{"name": "Hub", "components": [{"type": "PressCounter", "total": 5}]}]})");
    // The loader answers as if the field did not exist, although the driver's field command has
    // just written it. Panel stays loaded after this refusal, as the searches below rely on it.
    EXPECT_NE(Send(d, R"({"cmd":"load","scene":"Static"})")["error"].get<std::string>().find("PressCounter has no field \"total\""),
              std::string::npos);
    EXPECT_EQ(PressCounter::total, 40);

    EXPECT_EQ(Send(d, R"({"cmd":"find","name":"Go"})")["paths"], Json::array({"/Canvas/Go"}));
    // Inactive objects are left out unless the command asks for them.
    EXPECT_EQ(Send(d, R"({"cmd":"find","name":"Off"})")["paths"], Json::array());
    EXPECT_EQ(Send(d, R"({"cmd":"find","name":"Off","inactive":true})")["paths"], Json::array({"/Canvas/Off"}));
    EXPECT_EQ(Send(d, R"({"cmd":"find","type":"PressCounter"})")["paths"], Json::array({"/Hub", "/Other"}));
    // When both a type and a name are given, an object has to match both.
    EXPECT_EQ(Send(d, R"({"cmd":"find","type":"PressCounter","name":"Other"})")["paths"], Json::array({"/Other"}));

    // Equal siblings: a path names the k-th as "Name#k", in what find answers and in what it takes;
    // a type matches exactly unless subclasses are asked for.
    content.Write("scenes/Twins.json", R"({"objects": [
        {"name": "Slot", "children": [{"name": "Crane", "components": [{"type": "Button"}]},
                                       {"name": "Crane", "components": [{"type": "PressCounter"}]}]},
        {"name": "Marker"}, {"name": "Marker", "components": [{"type": "PressCounter"}]}]})");
    // Stops the test on failure, since the paths below exist only in this scene.
    ASSERT_TRUE(Send(d, R"({"cmd":"load","scene":"Twins"})")["ok"]);
    EXPECT_EQ(Send(d, R"({"cmd":"find","name":"Crane"})")["paths"], Json::array({"/Slot/Crane", "/Slot/Crane#2"}));
    // The number counts siblings of the same name, not search results: the second Crane is the
    // first one with a PressCounter and is still "#2". The first of a set of twins carries no
    // number.
    EXPECT_EQ(Send(d, R"({"cmd":"find","type":"PressCounter"})")["paths"], Json::array({"/Slot/Crane#2", "/Marker#2"}));
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Slot/Crane#2","component":"PressCounter","field":"presses","value":3})")["value"], 3);
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Marker#2","component":"PressCounter","field":"presses","value":4})")["value"], 4);
    // There are only two Cranes, so a third is refused and does not fall back to another one.
    EXPECT_FALSE(Send(d, R"({"cmd":"field","path":"/Slot/Crane#3","component":"PressCounter","field":"presses"})")["ok"]);
    // The scene has a Button, which is a kind of Selectable, but the exact match finds nothing
    // until "subclasses" is set.
    EXPECT_EQ(Send(d, R"({"cmd":"find","type":"Selectable"})")["paths"], Json::array());
    EXPECT_EQ(Send(d, R"({"cmd":"find","type":"Selectable","subclasses":true})")["paths"], Json::array({"/Slot/Crane"}));
    ASSERT_TRUE(Send(d, R"({"cmd":"load","scene":"Panel"})")["ok"]);

    // Stepping commands answer with the scaled time they stepped.
    EXPECT_NEAR(Send(d, R"({"cmd":"frames","n":30})")["elapsed"].get<double>(), 0.5, 1e-4);
    EXPECT_TRUE(Send(d, R"({"cmd":"dt","dt":0.02})")["ok"]);
    // One second at the new dt of 0.02 is 50 frames, which with the 30 before gives the frame
    // count of 80 below. The new dt holds for the commands that follow it.
    const Json answer = Send(d, R"({"cmd":"seconds","s":1})");
    EXPECT_NEAR(answer["elapsed"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(answer["frame"], 80);
}

// Whatever list a driver writes into whatever component of a real level (an empty list where the
// owner built state for four wheels, one where it held many), the next steps run: the owner
// refuses the write or builds afresh from it.
TEST(DriverOnALevel, NoListWrittenIntoAnyFieldCrashesTheNextSteps) {
    // This test does not use the fixture, so it has to reset the class-wide state itself, here and
    // at its end.
    StaticState::ResetAll();
    Debug::SetQuiet(true);
    for (const int level : {3, 9}) {
        SCOPED_TRACE(level);
        Engine engine({GB_CONTENT_DIR});
        Driver d(engine);
        ASSERT_TRUE(Json::parse(d.Handle(R"({"cmd":"level","level":)" + std::to_string(level) + "}"))["ok"]);
        // A few frames let the components run on their original lists before those are replaced.
        d.Handle(R"({"cmd":"frames","n":3})");
        int written = 0;
        // Paths and names are copied out first and the writes come later, because stepping the
        // level may create or destroy objects, which would upset a walk over the live ones.
        std::vector<std::tuple<std::string, std::string, std::string>> lists;
        for (GameObject* o : engine.AllObjects()) {
            for (const auto& c : o->Components()) {
                for (const FieldInfo* f : c->Type().AllFields()) {
                    // Here write turns the field's current value into JSON, so the lists are
                    // recognised by what they give and not by a declared type. It may be unset,
                    // hence the check before the call.
                    if (f->write && f->write(*c).is_array()) lists.emplace_back(o->Path(), c->Type().name, f->name);
                }
            }
        }
        for (const auto& [path, type, field] : lists) {
            // The two values are a list that has lost its entries and a list with one entry that
            // holds nothing.
            for (const char* value : {"[]", "[null]"}) {
                // Building the command as JSON and dumping it takes care of quoting in paths and
                // names.
                const Json cmd = {{"cmd", "field"}, {"path", path}, {"component", type}, {"field", field}, {"value", Json::parse(value)}};
                // A refusal is a valid outcome and is merely not counted.
                written += Json::parse(d.Handle(cmd.dump())).value("ok", false) ? 1 : 0;
                // Stepping after each write makes the owner use the new list at once, so a crash
                // comes close to the write that caused it.
                d.Handle(R"({"cmd":"frames","n":2})");
            }
        }
        // Guards against an empty pass: if nearly all writes were refused, the steps would prove
        // nothing.
        EXPECT_GT(written, 10);
        std::printf("level %d: %zu list fields, %d writes taken, every step ran\n", level, lists.size(), written);
    }
    StaticState::ResetAll();
}

// Every method of a real level that takes a number, called with the ends of its range: no sum
// or index made from it wraps (the sanitizers' build reports any that does) and the steps run.
TEST(DriverOnALevel, NoCallWithANumberAtTheEndsOfItsRangeOverflows) {
    StaticState::ResetAll();
    Debug::SetQuiet(true);
    // The free mode is started as a scene because it has no level number. The command text also
    // serves as the trace that tells which start failed.
    for (const char* start : {R"({"cmd":"level","level":3})", R"({"cmd":"load","scene":"FreeMode"})"}) {
    SCOPED_TRACE(start);
    Engine engine({GB_CONTENT_DIR});
    Driver d(engine);
    ASSERT_TRUE(Json::parse(d.Handle(start))["ok"]);
    d.Handle(R"({"cmd":"frames","n":3})");
    // The calls are collected before the first one is made, as a call may change the scene that is
    // being walked.
    std::vector<Json> calls;
    for (GameObject* o : engine.AllObjects()) {
        for (const auto& c : o->Components()) {
            for (const MethodInfo& m : c->Type().methods) {
                // INT_MAX overflows when anything is added and INT_MIN when it is negated, while
                // -1 lies just below the first valid index. The lowest float is -FLT_MAX; FLT_MIN
                // would be the smallest normal positive one. Methods with another kind of argument
                // get an empty list and are skipped.
                const std::vector<Json> args = m.arg == ArgKind::Int     ? std::vector<Json>{INT_MAX, INT_MIN, -1}
                                               : m.arg == ArgKind::Float ? std::vector<Json>{FLT_MAX, -FLT_MAX}
                                                                         : std::vector<Json>{};
                for (const Json& arg : args) {
                    calls.push_back({{"cmd", "call"}, {"path", o->Path()}, {"component", c->Type().name}, {"method", m.name}, {"arg", arg}});
                }
            }
        }
    }
    int answered = 0;
    for (const Json& call : calls) {
        // An earlier call may have removed the object or left the scene; such a call is then
        // answered with an error and not counted.
        answered += Json::parse(d.Handle(call.dump())).value("ok", false) ? 1 : 0;
        // A value that a method only stores does its work in a later step, so two frames follow
        // each call.
        d.Handle(R"({"cmd":"frames","n":2})");
    }
    // As with the lists, a minimum of accepted calls keeps the test from passing on refusals
    // alone.
    EXPECT_GT(answered, 10);
    std::printf("%zu calls with the ends of their range, %d taken, every step ran\n", calls.size(), answered);
    }
    StaticState::ResetAll();
}

/// The game's class-wide fields, read and written by the driver the way a script would.
TEST_F(DriverTest, TheGamesClassWideFieldsAnswerByClassName) {
    // No scene is loaded in this test: class-wide fields answer by class name without any object.
    Engine engine({content.Root()});
    Driver d(engine);
    // The fractions 12.5 and -0.5 are exact in binary, so they pass between JSON and float
    // unchanged and can be compared for equality.
    const std::tuple<const char*, const char*, Json> cases[] = {
        {"GamePlayScript", "currentTime", 12.5}, {"GamePlayScript", "GameStart", true},
        {"GamePlayScript", "GameComplete", true}, {"GamePlayScript", "InWater", true},
        {"SliderHandler", "Slider13Val", -0.5},  {"Data_GP", "AdType", 11},
        {"VehicleSelectionScript", "isProVehicle", true},
    };
    for (const auto& [type, field, value] : cases) {
        // A command without "value" reads and the same command with it writes, so one object
        // serves for both.
        const Json cmd = {{"cmd", "field"}, {"component", type}, {"field", field}};
        Json write = cmd;
        write["value"] = value;
        EXPECT_EQ(Send(d, write.dump())["value"], value) << write.dump();
        EXPECT_EQ(Send(d, cmd.dump())["value"], value) << cmd.dump();
    }
    // Looks at the C++ variables themselves, to show that the driver wrote the game's own state
    // and did not just echo the value.
    EXPECT_EQ(GamePlayScript::currentTime, 12.5f);
    EXPECT_EQ(SliderHandler::Slider13Val, -0.5f);
    EXPECT_EQ(Data_GP::AdType, 11);
    EXPECT_TRUE(VehicleSelectionScript::isProVehicle);
    // These values would otherwise stay set for later tests in the same process.
    StaticState::ResetAll();
}

TEST_F(DriverTest, SetAnswersTheErrorWhenTheStoreCannotSave) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::filesystem::path file = std::filesystem::path(content.Root()) / "data" / "settings.db";
    {
        // The file has to exist with a saved value before it is made read-only, and the block ends
        // the first store's life before the permissions change.
        SettingsStore writable;
        writable.Open(file.string());
        ASSERT_TRUE(writable.SetInt("Cash", 5));
    }
    // Replaces all permissions with read for the owner, so the file can be opened but not written.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    SettingsStore store;
    store.Open(file.string());
    // Shows that the store opens and reads normally, which leaves the save as the only step to
    // fail.
    ASSERT_EQ(store.GetInt("Cash"), 5);
    PlayerPrefs::SetStore(&store);
    Engine engine({content.Root()});
    Driver d(engine);
    const Json answer = Send(d, R"({"cmd":"set","key":"Cash","int":9})");
    // The store is a local variable, so the pointer is withdrawn before it goes out of scope, and
    // ahead of the checks.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(answer["ok"]);
    // The text after the colon is the reason for the failed save; it is not pinned down here.
    EXPECT_NE(answer.value("error", "").find("set \"Cash\" was not saved: "), std::string::npos) << answer.dump();
}

/// A script hands the controls to the pilot for a few steps and takes them back.
TEST_F(DriverTest, AutoplayRunsInlineStepsOnTheLoadedScene) {
    Engine engine({content.Root()});
    Driver d(engine);
    Send(d, R"({"cmd":"load","scene":"Panel"})");
    // The steps run on the Panel scene that is already loaded; the level given here does not
    // replace it, as the check on /Hub below shows.
    Json answer = Send(d, R"({"cmd":"autoplay","level":3,"steps":[{"do":"press","path":"/Canvas/Go"},{"do":"wait","seconds":0.5}]})");
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_FALSE(answer["ended"]);
    // The press takes one frame and the wait 30, so 31 frames of 1/60 s have passed, about 0.517
    // s.
    EXPECT_NEAR(answer["elapsed"].get<double>(), 0.5 + 1.0 / 60.0, 1e-3);
    EXPECT_EQ(engine.Find("/Hub")->GetComponent<PressCounter>()->presses, 2);
    // An ordinary press works again, so the controls are back with the script.
    EXPECT_TRUE(Send(d, R"({"cmd":"press","path":"/Canvas/Go"})")["ok"]);

    // The button is inactive, so the step waits its 0.2 s and gives up; the error names the step
    // by its index, counted from 0.
    answer = Send(d, R"({"cmd":"autoplay","level":3,"steps":[{"do":"press","path":"/Canvas/Off","timeout":0.2}]})");
    EXPECT_FALSE(answer["ok"]);
    EXPECT_EQ(answer["error"], "step 0 press: timed out after 0.2 s (no usable button at /Canvas/Off)");
    answer = Send(d, R"({"cmd":"autoplay","level":3,"steps":[{"do":"fly"}]})");
    // A step of an unknown kind is reported as a fault in the plan, with the place inside the
    // list: entry 0, key "do".
    EXPECT_EQ(answer["error"].get<std::string>().rfind("plan: /0/do: unknown step \"fly\"", 0), 0u) << answer.dump();

    // The plans are timed in frames of 1/60 s: another dt is refused, not silently ignored.
    Send(d, R"({"cmd":"dt","dt":0.02})");
    answer = Send(d, R"({"cmd":"autoplay","level":3,"steps":[{"do":"wait","seconds":0.5}]})");
    // Only the start is compared, and the expected text stops within the digits of 1/60, so the
    // number of digits printed does not matter.
    EXPECT_EQ(answer["error"].get<std::string>().rfind("autoplay plays frames of 1/60 s, as its plans are timed; this "
                                                       "session's dt is 0.02 s: send {\"cmd\":\"dt\",\"dt\":0.016666",
                                                       0),
              0u)
        << answer.dump();
    // With 1/60 written out to the precision of a double, the session is accepted again.
    Send(d, R"({"cmd":"dt","dt":0.016666666666666666})");
    EXPECT_TRUE(Send(d, R"({"cmd":"autoplay","level":3,"steps":[{"do":"wait","seconds":0.5}]})")["ok"]);
}

/// The free mode needs no level: a script chooses a machine through the pilot.
TEST_F(DriverTest, AutoplayInTheFreeModeChoosesAMachine) {
    // Built without the fixture's directory, which has no FreeMode scene, so the engine uses its
    // default content.
    Engine engine;
    Driver d(engine);
    ASSERT_TRUE(Send(d, R"({"cmd":"load","scene":"FreeMode"})")["ok"]);
    const Json answer = Send(d, R"({"cmd":"autoplay","steps":[{"do":"choose","entry":"Steel bars"}]})");
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    // Asks the game which machine is current and compares its zone's title, so the choice is
    // checked in the scene and not only in the answer.
    EXPECT_EQ(FreeModeScript::instance->Zone(FreeModeScript::instance->CurrentMachine())->title, "Steel bars");
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

TEST_F(DriverTest, RectAnswersElementsAndObjectsInPixelsOfTheSessionsScreen) {
    // The camera stands at the origin and looks along positive z, so Box lies 10 units ahead and
    // Behind 10 units at its back. Tag hangs from the top left corner of the canvas, 10 to the
    // right and 20 down.
    content.Write("scenes/Rects.json", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
        {"name": "Box", "position": [0, 0, 10], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer"}]},
        {"name": "Behind", "position": [0, 0, -10], "components": [{"type": "MeshRenderer"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Tag", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                "pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [100, 50]}, {"type": "Image"}]}
        ]}
    ]})");
    Engine engine({content.Root()});
    Driver d(engine);
    ASSERT_TRUE(Send(d, R"({"cmd":"load","scene":"Rects"})")["ok"]);
    // A size with a zero side is refused; the valid size below has to be set before the rectangles
    // are asked for, since they are measured on that screen.
    EXPECT_FALSE(Send(d, R"({"cmd":"size","width":0,"height":720})")["ok"]);
    ASSERT_TRUE(Send(d, R"({"cmd":"size","width":2400,"height":1080})")["ok"]);
    // The 1280 x 720 canvas is scaled 1.5 times and centred: 240 pixels to either side.
    const Json tag = Send(d, R"({"cmd":"rect","path":"/Canvas/Tag"})");
    EXPECT_EQ(tag["kind"], "element");
    // The array holds left, top, width and height in pixels, with y growing downwards: 240 + 10 *
    // 1.5 = 255, 20 * 1.5 = 30, 100 * 1.5 = 150 and 50 * 1.5 = 75.
    EXPECT_EQ(tag["rect"], Json::array({255.0, 30.0, 150.0, 75.0}));
    const Json box = Send(d, R"({"cmd":"rect","path":"/Box"})");
    ASSERT_TRUE(box["onScreen"]);
    const auto r = box["rect"].get<std::vector<float>>();
    EXPECT_NEAR(r[0] + r[2] / 2, 1200.0f, 0.5f);  // straight ahead: the middle of the screen
    EXPECT_NEAR(r[1] + r[3] / 2, 540.0f, 0.5f);
    // Its near face, 2 units tall at 9 units with a 60 degree view: 2 / (2 * 9 * tan 30) of 1080.
    EXPECT_NEAR(r[3], 1080.0f / (9.0f * std::tan(glm::radians(30.0f))), 1.0f);
    // An object behind the camera exists but is not on screen, whereas a path that leads nowhere
    // is an error.
    EXPECT_FALSE(Send(d, R"({"cmd":"rect","path":"/Behind"})")["onScreen"]);
    EXPECT_FALSE(Send(d, R"({"cmd":"rect","path":"/Nowhere"})")["ok"]);
}

}  // namespace
}  // namespace gb
