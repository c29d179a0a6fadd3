// libFuzzer target of the automation driver. An input that starts with "{" is one line of its
// protocol; any other input works in a loaded scene (see DriverSceneCase): it picks one of a few
// scenes and writes fields and calls methods on the objects it finds there. Every answer must be
// one JSON object with "ok", and nothing may crash a step.

#include <cstdlib>

#include "FuzzTarget.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "support/FuzzCases.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gb::fuzz::ScratchFolder content("driver");
    static gb::Engine* engine = [] {
        namespace fs = std::filesystem;
        fs::copy(GB_CONTENT_DIR, content.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        gb::PlayerPrefs::Store().OpenInMemory();  // the player's progress stays out of it
        return new gb::Engine({content.Path().string()});
    }();
    static gb::Driver driver(*engine);
    static int loaded = -1;
    const std::string_view bytes = gb::fuzz::Bytes(data, size);
    if (!bytes.empty() && bytes[0] != '{') {
        // A few hundred writes and calls at most: a long input is slow, not deeper.
        if (size > 1 + 5 * 64) return -1;
        if (!gb::test::DriverSceneCase(*engine, driver, bytes, loaded)) std::abort();
        return 0;
    }
    std::string line(bytes);
    if (line.find('\n') != std::string::npos) return -1;  // one line per command
    // Scenes are loaded by the inputs above, from a fixed set; a line naming any scene or level,
    // or playing a whole level, is slow, not deeper.
    for (const char* slow : {"\"level\"", "\"load\"", "\"autoplay\""}) {
        if (line.find(slow) != std::string::npos) return -1;
    }
    if (!gb::test::KeepsTheProtocol(gb::test::DriverCase(driver, line))) std::abort();
    // A line may have loaded another scene (a button that leaves the level).
    loaded = -1;
    return 0;
}
