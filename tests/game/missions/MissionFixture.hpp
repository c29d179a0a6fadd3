/*
 * Builds a fresh engine and a wired hub before a test and takes both down afterwards, so that
 * mission scripts have bars, labels and panels to act on. SetUp clears the static state, creates
 * the hub, fills in its references and runs one frame; the test then drives time with RunFor and
 * reads the results through the hub, stone and park pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb::test {

/// The hub with both bars, the percentage and counter labels and the panels mission objects
/// show; colliders with a tag to hand to trigger handlers.
class MissionFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        // Static values outlive an engine, so what an earlier test left behind is cleared before
        // anything is built.
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        Debug::ClearLines();
        engine = std::make_unique<Engine>();
        PlayerPrefs::SetInt("C_Level", 5);
        GameObject& root = engine->CreateObject("Hub");
        hub = root.AddComponent<GamePlayScript>();
        // 26 entries make the indexes 0 to 25 valid, each with 200 as its time.
        hub->LevelTime.assign(26, 200.0f);
        stone = engine->CreateObject("Stonefiller", &root.GetTransform()).AddComponent<Image>();
        park = engine->CreateObject("Filler", &root.GetTransform()).AddComponent<Image>();
        stone->SetFillAmount(0.0f);
        park->SetFillAmount(0.0f);
        hub->Stonefiller = stone;
        hub->filler = park;
        hub->PercentText = engine->CreateObject("Percent", &root.GetTransform()).AddComponent<Text>();
        hub->objText = engine->CreateObject("Message", &root.GetTransform()).AddComponent<Text>();
        hub->objectsCounter = engine->CreateObject("Counter", &root.GetTransform()).AddComponent<Text>();
        hub->TotalobjectsCounterText = engine->CreateObject("CounterTotal", &root.GetTransform()).AddComponent<Text>();
        for (Ref<GameObject> GamePlayScript::*panel : {&GamePlayScript::StoneFillerBg, &GamePlayScript::CountObjectPanel,
                                                       &GamePlayScript::FadePanel, &GamePlayScript::CarControls}) {
            GameObject& p = engine->CreateObject("Panel", &root.GetTransform());
            // The panels start hidden, so a test that finds one visible knows that a script showed
            // it.
            p.SetActive(false);
            hub->*panel = &p;
        }
        engine->Frame(kStep);
    }
    void TearDown() override {
        // The engine goes first, so whatever its objects do to static state while being destroyed
        // is still cleared by the reset below. The raw pointers are stale from here until SetUp
        // runs again.
        engine.reset();
        StaticState::ResetAll();
    }

    /// A trigger box on an object with `tag`, for handing to a handler.
    Collider& Tagged(const char* tag, Transform* parent = nullptr) {
        GameObject& o = engine->CreateObject(tag, parent);
        o.tag = tag;
        auto* box = o.AddComponent<BoxCollider>();
        box->isTrigger = true;
        return *box;
    }

    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 1.0 s gives int(50.5) = 50, and a quotient
        // just under a whole number does not lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) engine->Frame(kStep);
    }

    std::unique_ptr<Engine> engine;
    GamePlayScript* hub = nullptr;
    Image* stone = nullptr;
    Image* park = nullptr;
};

}  // namespace gb::test
