/*
 * Checks the text beside a HUD bar by feeding fill, total and mode through a table of cases and
 * comparing the returned string.
 */
#include <gtest/gtest.h>

#include "game/core/HudBar.hpp"

namespace gb {
namespace {

TEST(HudBarTest, ReadoutNamesWhatTheBarCountsWithItsUnit) {
    struct Case {
        const char* caption;
        float fill;
        int total;
        bool partial;
        const char* text;
    };
    const float third = 1.0f / 6.0f;
    // A total of 0 gives a percentage; a positive total gives whole units done. With partial set,
    // the unit under way adds its own percentage: 0.425 of 8 is 3.4, so 3 / 8 and 40 %.
    for (const Case c : {
             Case{"PARK", 0.0f, 0, false, "PARK 0 %"},
             Case{"PARK", 0.462f, 0, false, "PARK 46 %"},
             Case{"MUD", 0.3f, 0, false, "MUD 30 %"},  // the text follows the fill, whatever was written
             Case{"PARK", 0.999f, 0, false, "PARK 99 %"},  // 100 % only when full
             Case{"PARK", 1.0f, 0, false, "PARK 100 %"},
             Case{"SPOTS", third + third + third, 6, false, "SPOTS 3 / 6"},  // a float sum a hair under 0.5
             Case{"SPOTS", 1.0f, 6, false, "SPOTS 6 / 6"},
             Case{"WELLS", 0.425f, 8, true, "WELLS 3 / 8  40 %"},
             Case{"WELLS", 1.0f, 8, true, "WELLS 8 / 8"},
             Case{"WELLS", 0.5f, 1, true, "WELLS 0 / 1  50 %"},
             Case{"", 1.5f, 0, false, "100 %"},
         }) {
        EXPECT_EQ(HudBar::Readout(c.caption, c.fill, c.total, c.partial), c.text) << c.fill;
    }
}

}  // namespace
}  // namespace gb
