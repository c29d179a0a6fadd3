// libFuzzer target: each input is the bytes of a settings file found in the data folder at
// start. The store must open it or set it aside, answer every read, and keep a write it acknowledged.

#include <cstdlib>

#include "FuzzTarget.hpp"
#include "support/FuzzCases.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gb::fuzz::ScratchFolder folder("settings");
    if (!gb::test::SettingsCase(folder.Path().string(), gb::fuzz::Bytes(data, size))) std::abort();
    return 0;
}
