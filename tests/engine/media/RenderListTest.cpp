/*
 * Puts mesh renderers through enabling, hiding, copying and destroying, and after each step
 * compares the engine's kept render list with a fresh search for renderers. The steps build on one
 * another in a single scene, so their order matters: the list has to stay right through the
 * accumulated changes, not just after one change from a clean start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/media/RenderList.hpp"

namespace gb {
namespace {

// The list must always hold what a walk of every renderer finds (enabled, on an active object,
// not destroyed), in the same order, whatever happened to the renderers.
TEST(RenderList, HoldsTheDrawingRenderersInCreationOrderThroughEveryChange) {
    Engine engine;
    // Parent of the five parts, so one SetActive on it hides or shows them together.
    GameObject& site = engine.CreateObject("Site");
    std::vector<MeshRenderer*> r;
    std::vector<GameObject*> o;
    for (int i = 0; i < 5; ++i) {
        o.push_back(&engine.CreateObject("Part" + std::to_string(i), &site.GetTransform()));
        r.push_back(o.back()->AddComponent<MeshRenderer>());
    }
    GameObject* copy = nullptr;
    // When the site is shown again, the third part stays hidden by its own flag and the fourth by
    // its disabled renderer, until later steps turn them back on.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"disable the second", [&] { r[1]->SetEnabled(false); }},
        {"disable the fourth", [&] { r[3]->SetEnabled(false); }},
        {"enable the second again", [&] { r[1]->SetEnabled(true); }},
        {"hide the third's object", [&] { o[2]->SetActive(false); }},
        {"hide the whole site", [&] { site.SetActive(false); }},
        {"show the site", [&] { site.SetActive(true); }},
        {"show the third", [&] { o[2]->SetActive(true); }},
        {"copy the first", [&] { copy = engine.Instantiate(*o[0]); }},
        {"add a renderer to a new child of the fifth",
         [&] { engine.CreateObject("Late", &o[4]->GetTransform()).AddComponent<MeshRenderer>(); }},
        {"destroy the first renderer", [&] { engine.Destroy(*r[0]); }},
        {"end the frame", [&] { engine.Frame(1.0f / 60.0f); }},
        {"destroy the fifth object", [&] { engine.Destroy(*o[4]); }},
        {"end another frame", [&] { engine.Frame(1.0f / 60.0f); }},
        {"enable the fourth while its copy lives", [&] { r[3]->SetEnabled(true); }},
        {"destroy the copy", [&] { engine.Destroy(*copy); }},
        {"end a last frame", [&] { engine.Frame(1.0f / 60.0f); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        std::vector<MeshRenderer*> listed;
        for (const RenderList::Entry& e : RenderList::Of(engine).Entries()) {
            // A destroyed renderer may remain listed until the frame ends, so it is left out of
            // the comparison here.
            if (!e.renderer->IsDestroyPending()) listed.push_back(e.renderer);
            // The object and transform kept in an entry must still be the renderer's own.
            EXPECT_EQ(e.object, &e.renderer->GetGameObject()) << what;
            EXPECT_EQ(e.transform, &e.renderer->GetTransform()) << what;
        }
        // Comparing vectors checks the order too: the second renderer, enabled again, must return
        // to its place before the third rather than go to the end.
        EXPECT_EQ(listed, engine.FindObjectsOfType<MeshRenderer>()) << what;
    }
    // Size counts entries without the filter above, so it also shows that the destroyed ones have
    // left the list after the last frame.
    EXPECT_EQ(RenderList::Of(engine).Size(), 3u);  // the second, third and fourth; the late one went with the fifth
}

}  // namespace
}  // namespace gb
