// libFuzzer target: each input is one line of the automation driver's protocol; the answer must
// be one JSON object with "ok".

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
    std::string line(gb::fuzz::Bytes(data, size));
    if (line.find('\n') != std::string::npos) return -1;  // one line per command
    // Loading scenes and playing whole levels is slow, not unsafe; the content target covers loading.
    for (const char* slow : {"\"level\"", "\"load\"", "\"autoplay\""}) {
        if (line.find(slow) != std::string::npos) return -1;
    }
    const gb::Json answer = gb::Json::parse(gb::test::DriverCase(driver, line), nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
    return 0;
}
