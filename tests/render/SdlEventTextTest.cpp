/*
 * Checks the text form of SDL events in both directions. Read turns a line into an event or gives
 * an error message, and Write turns an event into a line or returns nothing. Lines that are
 * malformed or out of range must be refused, and some real events have no line at all.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "render/SdlEventText.hpp"

namespace gb {
namespace {

// Every kind of event the router reads comes back from its line as it went in.
TEST(SdlEventText, EveryEventKindReadsBackAsWritten) {
    const char* const lines[] = {
        "key down 26",          "key up 44",           "mouse down 1 640 360",     "mouse up 3 0 719",
        "mouse move -4 12",     "wheel -2 1 300 200",  "finger down 3 7 0.5 0.25", "finger move 3 7 0.123456789 1",
        "finger up 3 7 0 0",    "pad axis 4 -32768",   "pad down 0",               "pad up 14",
        "focus lost",
    };
    for (const char* line : lines) {
        SDL_Event event;
        std::string error;
        ASSERT_TRUE(SdlEventText::Read(line, event, error)) << line << ": " << error;
        const std::optional<std::string> back = SdlEventText::Write(event);
        ASSERT_TRUE(back) << line;
        SDL_Event again;
        ASSERT_TRUE(SdlEventText::Read(*back, again, error)) << *back;
        // Compares the two written lines with each other, not with the source line, whose numbers
        // may be spelled differently.
        EXPECT_EQ(SdlEventText::Write(again), back) << line;
        // Fractions of the window keep every bit of their float.
        if (event.type == SDL_FINGERMOTION) {
            EXPECT_EQ(again.tfinger.x, event.tfinger.x);
        }
    }
}

TEST(SdlEventText, RefusesWhatIsNoEventAndSkipsWhatTheRouterIgnores) {
    // Some lines are well formed but out of range: 9999 is beyond SDL's scancodes, 9 beyond its
    // controller axes, and 40000 beyond a signed 16-bit value.
    for (const char* line : {"", "key down", "key sideways 26", "key down 9999", "mouse down 1 640", "pad axis 9 0",
                             "pad axis 0 40000", "finger down 3 7 x 0", "jump"}) {
        SDL_Event event;
        std::string error;
        EXPECT_FALSE(SdlEventText::Read(line, event, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    // A held key's automatic repeat is a key-down event with repeat set, and Write gives no line
    // for it.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    EXPECT_FALSE(SdlEventText::Write(repeat));
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(SdlEventText::Write(moved));
}

}  // namespace
}  // namespace gb
