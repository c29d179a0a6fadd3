#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Ping.hpp"

namespace {

/// In-process tests never reach out to the network: a connectivity probe started without a
/// test's own starter finds no answer at once.
struct NoAnswer final : gb::Ping {
    bool IsDone() const override { return true; }
    int Time() const override { return -1; }
};

void Offline() {
    gb::Ping::SetStarter([](const std::string&) { return std::make_unique<NoAnswer>(); });
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gb::Debug::SetQuiet(true);
    Offline();
    gb::StaticState::Register(Offline);  // after every class's own reset, which puts the socket ping back
    return RUN_ALL_TESTS();
}
