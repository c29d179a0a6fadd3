#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gb::Debug::SetQuiet(true);
    return RUN_ALL_TESTS();
}
