/*
 * Checks which pairs of lock modes can hold one data folder at the same time, using two lock
 * objects in one process and a new folder for each pair.
 */
#include <gtest/gtest.h>

#include "engine/services/DataFolderLock.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

using Mode = DataFolderLock::Mode;

TEST(DataFolderLock, AGameHoldsItsFolderAloneAndDriversShare) {
    struct Case {
        Mode first;
        Mode second;
        bool secondHolds;
    };
    for (const Case c : {Case{Mode::Alone, Mode::Alone, false}, Case{Mode::Alone, Mode::Shared, false},
                         Case{Mode::Shared, Mode::Alone, false}, Case{Mode::Shared, Mode::Shared, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " then " << int(c.second));
        test::TempDir dir;
        const std::string folder = dir.Path("data");
        DataFolderLock first, second;
        // Acquire returns an empty string on success and the reason for the refusal otherwise.
        EXPECT_EQ(first.Acquire(folder, c.first), "");
        const std::string refused = second.Acquire(folder, c.second);
        EXPECT_EQ(refused.empty(), c.secondHolds) << refused;
        if (!c.secondHolds) {
            EXPECT_NE(refused.find("already running with the data folder " + folder), std::string::npos);
        }
        // Released when the holder ends: the folder is free again.
        first.Release();
        // Also called when second was refused, so releasing a lock that is not held must do no
        // harm.
        second.Release();
        EXPECT_EQ(second.Acquire(folder, c.second), "");
    }
}

}  // namespace
}  // namespace gb
