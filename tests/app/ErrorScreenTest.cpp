/*
 * Runs the error screen twice on a fresh engine, with and without a way back, and looks up what it
 * built by scene path. The message must be the given text unchanged, and Back must exist just when
 * a callback was passed. Pressing the buttons counts their callbacks.
 */
#include <gtest/gtest.h>

#include "app/ErrorScreen.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace gb {
namespace {

TEST(ErrorScreen, NamesTheFaultAndOffersAWayBackAndOut) {
    for (const bool hasBack : {true, false}) {
        SCOPED_TRACE(hasBack);
        // State shared between engines is reset before the new one is built, so the second round
        // starts as the first did.
        StaticState::ResetAll();
        Engine engine;
        int back = 0, quit = 0;
        ErrorScreen::Show(engine, "levels/Level01.json: /root/children/0: unknown key \"chidren\"",
                          hasBack ? std::function<void()>([&] { ++back; }) : nullptr, [&] { ++quit; });
        engine.Frame(0.02f);
        GameObject* message = engine.Find("/ErrorScreen/Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<Text>()->GetText(), "levels/Level01.json: /root/children/0: unknown key \"chidren\"");
        GameObject* backButton = engine.Find("/ErrorScreen/Back");
        EXPECT_EQ(backButton != nullptr, hasBack);
        if (backButton) {
            EXPECT_TRUE(backButton->GetComponent<Button>()->Press());
        }
        ASSERT_NE(engine.Find("/ErrorScreen/Quit"), nullptr);
        EXPECT_TRUE(engine.Find("/ErrorScreen/Quit")->GetComponent<Button>()->Press());
        EXPECT_EQ(back, hasBack ? 1 : 0);
        EXPECT_EQ(quit, 1);
    }
}

}  // namespace
}  // namespace gb
