/*
 * Gives the hub tests an engine on a temporary content folder and a hub whose fields are filled by
 * hand instead of by a scene. SetUp prepares the folder and engine, BuildHub creates the hub, and
 * StartHub also runs its first frame and starts the countdown; RunFor then moves time on and the
 * small helpers read the result. Static state is cleared before and after, so a test must set its
 * stored values after SetUp and before building the hub.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "support/TempContent.hpp"

namespace gb::test {

/// The smallest level-play hub: the controller with its labels, bars and panels (panels start
/// hidden), in an engine whose content folder holds the scenes the hub may load.
class HubFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        for (const char* scene : {"GamePlay", "LevelSelection", "MainMenu"}) {
            content.Write(std::string("scenes/") + scene + ".json", R"({"objects": [{"name": "Loaded"}]})");
        }
        engine = std::make_unique<Engine>(ContentPaths{content.Root()});
    }
    // The engine goes first, so that its objects are destroyed before the static state is cleared
    // and nothing they write on the way out survives. The hub pointer is left dangling until the
    // next BuildHub.
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
    }

    /// Builds the hub for stored level `level` with `seconds` allowed for every level.
    GamePlayScript& BuildHub(int level, float seconds = 120.0f) {
        PlayerPrefs::SetInt("C_Level", level);
        GameObject& root = engine->CreateObject("Hub");
        hub = root.AddComponent<GamePlayScript>();
        hub->LevelTime.assign(26, seconds);
        using TextField = std::pair<Ref<Text> GamePlayScript::*, const char*>;
        // The list type is written out because bare nested braces give the loop nothing to deduce
        // a type from.
        for (auto [field, name] : std::initializer_list<TextField>{{&GamePlayScript::TimeText, "TimeText"}, {&GamePlayScript::levelText, "LevelText"},
                                   {&GamePlayScript::CashText, "CashText"}, {&GamePlayScript::TotalCoinsText, "TotalCoins"},
                                   {&GamePlayScript::CompleteTimeText, "CompleteTime"}, {&GamePlayScript::objText, "ObjText"},
                                   {&GamePlayScript::TotalCashText, "TotalCash"}, {&GamePlayScript::objectsCounter, "Counter"},
                                   {&GamePlayScript::TotalobjectsCounterText, "CounterTotal"},
                                   {&GamePlayScript::congratsText, "CongratsText"}}) {
            hub->*field = engine->CreateObject(name, &root.GetTransform()).AddComponent<Text>();
        }
        using PanelField = std::pair<Ref<GameObject> GamePlayScript::*, const char*>;
        for (auto [field, name] :
             std::initializer_list<PanelField>{{&GamePlayScript::TimeUpDialouge, "TimeUp"}, {&GamePlayScript::NoCashimage, "NoCash"},
              {&GamePlayScript::completeImg, "CompleteBanner"}, {&GamePlayScript::CompleteDialog, "CompleteDialog"},
              {&GamePlayScript::failedImg, "FailBanner"}, {&GamePlayScript::FailDialog, "FailDialog"},
              {&GamePlayScript::congratsPanel, "Congrats"}, {&GamePlayScript::RefineryCam, "RefineryCam"},
              {&GamePlayScript::Stars, "Stars"}, {&GamePlayScript::PauseDialouge, "Pause"},
              {&GamePlayScript::Loading, "Loading"}, {&GamePlayScript::WatchVideoPanel, "WatchVideo"},
              {&GamePlayScript::CountObjectPanel, "CountPanel"}, {&GamePlayScript::StoneFillerBg, "FillBg"}}) {
            GameObject& panel = engine->CreateObject(name, &root.GetTransform());
            // Starting hidden means that a panel found shown was opened by the hub.
            panel.SetActive(false);
            hub->*field = &panel;
        }
        // Unlike the panels, the controls start visible, so a test can see the end of a level hide
        // them.
        GameObject& controls = engine->CreateObject("Controls", &root.GetTransform());
        hub->Controls = &controls;
        hub->doubleCoins = engine->CreateObject("DoubleCash", &root.GetTransform()).AddComponent<Button>();
        hub->Stonefiller = engine->CreateObject("Stonefiller", &root.GetTransform()).AddComponent<Image>();
        hub->Stonefiller->SetFillAmount(0.0f);
        return *hub;
    }

    /// Builds the hub, runs its start and starts the countdown.
    GamePlayScript& StartHub(int level = 3, float seconds = 120.0f) {
        BuildHub(level, seconds);
        // This frame comes before GameStartFun, so it costs no time: StartHub(3, 10.5f) returns
        // with the full 10.5 s left.
        engine->Frame(0.02f);
        hub->GameStartFun();
        return *hub;
    }

    /// Runs frames of `step` seconds until `seconds` of frame time have passed.
    void RunFor(float seconds, float step = 0.02f) {
        // Adding a half before the cut rounds to the nearest frame count, so 0.2 s gives 10 frames
        // even if the division yields 9.9999.
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5f); i < n; ++i) engine->Frame(step);
    }

    // An unset reference counts as hidden, and a hidden parent is not considered.
    static bool Shown(const Ref<GameObject>& object) { return object && object->IsActiveSelf(); }
    // The marker text keeps a missing label apart from an empty one.
    static std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }

    // Keeps the recorded order, so back() is the latest report.
    static std::vector<RecordingAnalytics::Call> Progressions() {
        std::vector<RecordingAnalytics::Call> out;
        for (const auto& c : Analytics::Recorder().calls) {
            if (c.kind == RecordingAnalytics::Call::Kind::Progression) out.push_back(c);
        }
        return out;
    }

    // Declared before the engine, so the folder is also destroyed after the engine that reads from
    // it.
    TempContent content;
    std::unique_ptr<Engine> engine;
    // Not owned: the object belongs to the engine and goes with it or with a scene change.
    GamePlayScript* hub = nullptr;
};

}  // namespace gb::test
