#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace gb {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxDrawCalls = 60;
constexpr long kMaxTriangles = 150000;

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content folder at `dir` that is the game's own but for the files in `changed` (path under
// the content folder → their text): links to everything else.
void MakeContent(const fs::path& dir, const std::map<std::string, std::string>& changed) {
    const fs::path source = fs::path(GB_SOURCE_DIR) / "content";
    std::vector<fs::path> folders;  // the folders on the way to a changed file become real
    for (const auto& [path, text] : changed)
        for (fs::path p = fs::path(path).parent_path(); !p.empty(); p = p.parent_path()) folders.push_back(p);
    auto link = [&](const fs::path& relative, auto& self) -> void {
        const fs::path from = source / relative;
        fs::create_directories(dir / relative);
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path child = relative / entry.path().filename();
            if (changed.count(child.generic_string())) continue;
            if (std::find(folders.begin(), folders.end(), child) != folders.end()) self(child, self);
            else fs::create_symlink(entry.path(), dir / child);
        }
    };
    link("", link);
    for (const auto& [path, text] : changed) std::ofstream(dir / path) << text;
}

// The game's file at `path` with each `from` replaced by its `to` (which must be there).
std::pair<std::string, std::string> Edited(const std::string& path,
                                           const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string text = ReadAll(fs::path(GB_SOURCE_DIR) / "content" / path);
    for (const auto& [from, to] : changes) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << path << " has no " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return {path, text};
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    int drawCalls = -1;
    long triangles = -1;
};

Picture Load(const fs::path& png, const fs::path& log) {
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + size_t(p.w) * size_t(p.h) * 3);
        stbi_image_free(data);
    }
    std::smatch m;
    const std::string text = ReadAll(log);
    if (std::regex_search(text, m, std::regex(R"((\d+) draw calls, (\d+) triangles)"))) {
        p.drawCalls = std::stoi(m[1]);
        p.triangles = std::stol(m[2]);
    }
    return p;
}

// One effect at work: the run that shows it, and the game's content with the effect switched
// off, which draws the same frame without it (the runs step by the fixed frame time).
struct Effect {
    std::string name;
    std::string args;
    int frames;
    std::map<std::string, std::string> off;  // the content files that switch it off
    std::map<std::string, std::string> both;  // files both runs change (a free-mode zone's plan)
    bool darker;  // the effect darkens what it covers (else it only has to show)
};

std::map<std::string, std::string> Zone(const std::string& zone) {
    return {{"autoplay/freemode.json", "[{\"do\": \"include\", \"plan\": \"zones/" + zone + "\"}]\n"}};
}

}  // namespace

// Each effect that shows the work, captured at work: the frame stays within the draw budget,
// and against the same frame with the effect switched off, a visible part of the picture
// changes (darker where the effect darkens: wet concrete, the oil).
TEST(EffectsSmoke, EachEffectDrawsWithinTheBudget) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::vector<Effect> effects = {
        {"wet concrete", "--level 7 --autoplay", 3000,
         {Edited("levels/Level07.json", {{"\"wetLayer\": 2", "\"wetLayer\": -1"}})}, {}, true},
        {"oil jet", "--level 17 --autoplay", 5750,
         {Edited("prefabs/FillStation.json", {{"\"emissionRate\": 110", "\"emissionRate\": 0"}})}, {}, true},
        {"bucket spill", "--scene FreeMode --autoplay", 1150,
         {Edited("prefabs/DiggerBucket.json", {{"\"emissionRate\": 120", "\"emissionRate\": 0"}})}, Zone("DigPit"), false},
        {"collapse dust", "--scene FreeMode --autoplay", 620,
         {Edited("prefabs/DustCloud.json", {{"\"burstCount\": 70", "\"burstCount\": 0"},
                                          {"\"emissionRate\": 30", "\"emissionRate\": 0"}})}, Zone("Building"), false},
    };
#ifdef GB_SAMPLE_LEVELS
    effects.resize(1);  // the sanitizer build checks one: every start of the game costs it several times over
#endif
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("gb-effects-" + std::to_string(rd()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    std::string script;
    for (size_t i = 0; i < effects.size(); ++i) {
        for (const char* kind : {"on", "off"}) {
            const fs::path content = dir / (std::to_string(i) + kind);
            std::map<std::string, std::string> files = effects[i].both;
            if (std::string(kind) == "off") files.insert(effects[i].off.begin(), effects[i].off.end());
            MakeContent(content, files);
            script += std::string("'") + GB_BINARY + "' play " + effects[i].args + " --content '" + content.string() +
                      "' --data-dir '" + (dir / "data").string() + "' --size 480x270 --antialias off --stats --frames " +
                      std::to_string(effects[i].frames) + " --screenshot '" + content.string() + ".png' > '" +
                      content.string() + ".txt' 2>&1; ";
        }
    }
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" + script + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (size_t i = 0; i < effects.size(); ++i) {
        const std::string base = (dir / std::to_string(i)).string();
        const Picture on = Load(base + "on.png", base + "on.txt"), off = Load(base + "off.png", base + "off.txt");
        const Effect& e = effects[i];
        ASSERT_FALSE(on.rgb.empty() || off.rgb.empty()) << e.name << ": no picture";
        ASSERT_EQ(on.rgb.size(), off.rgb.size());
        EXPECT_GE(on.drawCalls, 1) << e.name << ": " << ReadAll(base + "on.txt");
        EXPECT_LE(on.drawCalls, kMaxDrawCalls) << e.name;
        EXPECT_LE(on.triangles, kMaxTriangles) << e.name;
        long changed = 0, darker = 0;
        for (size_t p = 0; p < on.rgb.size(); p += 3) {
            const int a = on.rgb[p] + on.rgb[p + 1] + on.rgb[p + 2], b = off.rgb[p] + off.rgb[p + 1] + off.rgb[p + 2];
            const int d = std::abs(on.rgb[p] - off.rgb[p]) + std::abs(on.rgb[p + 1] - off.rgb[p + 1]) +
                          std::abs(on.rgb[p + 2] - off.rgb[p + 2]);
            if (d < 12) continue;
            ++changed;
            darker += a < b;
        }
        const long pixels = long(on.w) * on.h;
        EXPECT_GT(changed, pixels / 2000) << e.name << " changes too little of the picture";
        if (e.darker) {
            EXPECT_GT(darker, changed * 8 / 10) << e.name << " should darken what it covers";
        }
    }
    fs::remove_all(dir);
}

}  // namespace gb
