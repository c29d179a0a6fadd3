#include "app/CommandLine.hpp"

#include <charconv>

namespace gb {
namespace {

bool ParseInt(const std::string& text, int minValue, int maxValue, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < minValue || v > maxValue) return false;
    out = v;
    return true;
}

}  // namespace

std::string VersionText() { return std::string("groundbreak ") + GB_VERSION; }

std::string UsageText() {
    return "usage: groundbreak [play] [options]\n"
           "       groundbreak validate [DIR]\n"
           "       groundbreak drive [--data-dir DIR]\n"
           "       groundbreak bench\n"
           "       groundbreak icon PATH    write the application icon (PNG)\n"
           "       groundbreak --version\n"
           "\n"
           "play options:\n"
           "  --headless         run the frame loop without a window\n"
           "  --fullscreen       open the window full screen\n"
           "  --data-dir DIR     keep settings, screenshots and logs in DIR\n"
           "  --scene NAME       start with the named scene\n"
           "  --level N          play level N (1-26): as if it was chosen on the level screen\n"
           "  --autoplay         let the pilot play the level (with --level)\n"
           "  --screenshot PATH  render, write a PNG to PATH and exit (with --frames)\n"
           "  --frames N         frames to run before the screenshot or exit\n"
           "  --press PATH       press the button at PATH after the first frame (repeatable)\n"
           "  --size WxH         window size (default 1280x720)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    CommandLine& c = r.line;
    size_t i = 0;
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
        const std::string& cmd = args[i];
        if (cmd == "play") c.command = CommandLine::Command::Play;
        else if (cmd == "validate") c.command = CommandLine::Command::Validate;
        else if (cmd == "drive") c.command = CommandLine::Command::Drive;
        else if (cmd == "bench") c.command = CommandLine::Command::Bench;
        else if (cmd == "help") c.command = CommandLine::Command::Help;
        else if (cmd == "icon") c.command = CommandLine::Command::Icon;
        else return {c, "unknown command \"" + cmd + "\""};
        ++i;
    }
    if (c.command == CommandLine::Command::Validate && i < args.size() && args[i][0] != '-') {
        c.validateDir = args[i++];
    }
    if (c.command == CommandLine::Command::Icon) {
        if (i >= args.size() || args[i].empty()) return {c, "icon needs the path of the PNG file to write"};
        c.iconPath = args[i++];
    }
    auto value = [&](const std::string& flag, std::string& out) -> bool {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            c.command = CommandLine::Command::Help;
        } else if (a == "--version") {
            c.command = CommandLine::Command::Version;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--data-dir") {
            if (!value(a, v)) return r;
            if (v.empty()) return {c, "--data-dir needs a folder"};
            c.dataDir = v;
        } else if (a == "--scene") {
            if (!value(a, v)) return r;
            if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
                return {c, "--scene needs a scene name, not \"" + v + "\""};
            }
            c.scene = v;
        } else if (a == "--level") {
            if (!value(a, v)) return r;
            int n = 0;
            if (!ParseInt(v, 1, 26, n)) return {c, "--level needs a level number from 1 to 26, not \"" + v + "\""};
            c.level = n;
        } else if (a == "--press") {
            if (!value(a, v)) return r;
            if (v.empty() || v[0] != '/') return {c, "--press needs an object path such as /Canvas/Play, not \"" + v + "\""};
            c.presses.push_back(v);
        } else if (a == "--screenshot") {
            if (!value(a, v)) return r;
            if (v.empty()) return {c, "--screenshot needs a file path"};
            c.screenshot = v;
        } else if (a == "--frames") {
            if (!value(a, v)) return r;
            int n = 0;
            if (!ParseInt(v, 1, 10'000'000, n)) return {c, "--frames needs a positive whole number, not \"" + v + "\""};
            c.frames = n;
        } else if (a == "--size") {
            if (!value(a, v)) return r;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, 16384, w) ||
                !ParseInt(v.substr(x + 1), 120, 16384, h)) {
                return {c, "--size needs WIDTHxHEIGHT, for example 1280x720, not \"" + v + "\""};
            }
            c.width = w;
            c.height = h;
        } else {
            return {c, "unknown option \"" + a + "\""};
        }
    }
    if (c.autoplay && !c.level) return {c, "--autoplay needs --level N"};
    if (c.screenshot && c.headless) return {c, "--screenshot needs a window; leave out --headless"};
    if (c.level && c.scene) return {c, "--level starts the gameplay scene; leave out --scene"};
    return r;
}

}  // namespace gb
