// libFuzzer target: each input is one content file, loaded as a scene (or, when it holds a
// "root", as a template copied into a scene) beside a copy of the shipped content.

#include <filesystem>

#include "FuzzTarget.hpp"
#include "support/FuzzCases.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gb::fuzz::ScratchFolder content("content");
    static gb::Engine* engine = [] {
        namespace fs = std::filesystem;
        fs::copy(GB_CONTENT_DIR, content.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return new gb::Engine({content.Path().string()});  // lives as long as the process
    }();
    gb::test::LoadContentCase(*engine, content.Path().string(), gb::fuzz::Bytes(data, size));
    return 0;
}
