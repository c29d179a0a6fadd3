#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace gb::test {

/// The game's own front-end scenes, loaded from the real content on a fresh store (a first run):
/// buttons are pressed as a player presses them and time passes in whole frames.
class FrontEndScenes : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    void Load(const std::string& scene) {
        const auto err = engine.LoadSceneNow(scene);
        ASSERT_FALSE(err) << *err;
        Frames(1);  // start steps
    }
    void Frames(int n) { engine.RunFrames(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    GameObject& Object(const std::string& path) {
        GameObject* o = engine.Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
    std::string TextOf(const std::string& path) {
        Text* t = Object(path).GetComponent<Text>();
        return t ? t->GetText() : "<no text>";
    }
    /// Presses a button; returns whether it acted (a hidden or locked button does not).
    bool Press(const std::string& path) {
        Button* b = Object(path).GetComponent<Button>();
        return b && b->Press();
    }
    template <class T>
    T& Component(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    std::string SceneName() { return engine.ActiveScene().Name(); }

    Engine engine;
};

}  // namespace gb::test
