/*
 * Converts a recording between its struct and its text file, and computes the two summaries of a
 * run that a replay is compared with: a hash of the rigid bodies and the result line. Text joins
 * the header, the numbered lines and the end; Parse reads the same order back in one pass and
 * tries every event line as it goes, so a recording that loads holds only lines the replayer can
 * read. Load is Parse on a whole file. PositionHash and ResultLine depend on no recording: they
 * read the running engine and the game's own state.
 */
#include "app/InputRecording.hpp"

#include <SDL_events.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/physics/Rigidbody.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/StoredKeys.hpp"
#include "render/SdlEventText.hpp"

namespace gb {
namespace {

// The standard 64-bit FNV-1a start value and prime. The hashes are stored in recordings, so
// changing either number makes every existing recording disagree with its replay.
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// One FNV-1a round per byte of the float's bit pattern, lowest byte first: 1.0 is 0x3f800000 and
// goes in as 00, 00, 80, 3f. Shifting, rather than reading memory, keeps that order on any
// processor. The comparison is exact to the bit, so even 0.0 and -0.0 hash differently.
void Mix(uint64_t& h, float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * kFnvPrime;
}

// The whole word must be digits of the base: an empty word, a sign, a space, a "0x" prefix,
// trailing text or a number past 64 bits gives false. Look at `out` only after true, because "12x"
// fails but has already stored 12.
bool Unsigned(std::string_view word, uint64_t& out, int base = 10) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// The same strictness for an int, with a leading minus allowed and a plus refused. Limits such as
// "at least 1" are left to the caller.
bool Signed(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

/// The first word of a line and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
    // Both halves are views into `line`, valid only while that text is unchanged. A line without a
    // space, such as "events", gives an empty rest; a second space would stay at the front of the
    // rest.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

/// Why a frame's line cannot be replayed, or "" when it can.
std::string LineFault(const std::string& text) {
    const auto [word, rest] = Split(text);
    std::istringstream in{std::string(rest)};
    if (word == "check") {
        uint64_t hash = 0;
        return Unsigned(rest, hash, 16) ? "" : "expected \"check HEX\"";
    }
    if (word == "size") {
        int w = 0, h = 0, ww = 0, wh = 0;
        // After the last number only blanks may follow, so "size 1280 720 1280 720 5" is refused.
        // The test is eof() and not the stream itself, since skipping blanks on a stream already
        // at its end can mark it as failed.
        return in >> w >> h >> ww >> wh && (in >> std::ws).eof() && w > 0 && h > 0 && ww > 0 && wh > 0
                   ? ""
                   : "expected \"size DRAWABLEW DRAWABLEH WINDOWW WINDOWH\"";
    }
    if (word == "screen") {
        int w = 0, h = 0;
        float scale = 0.0f;
        return in >> w >> h >> scale && (in >> std::ws).eof() && w > 0 && h > 0 && scale > 0.0f ? ""
                                                                                             : "expected \"screen W H SCALE\"";
    }
    // Any other word has to be an input event. The decoded event is thrown away here; the replayer
    // decodes the text again when its frame comes.
    SDL_Event event;
    std::string error;
    return SdlEventText::Read(text, event, error) ? "" : error;
}

}  // namespace

std::string InputRecording::Text() const {
    std::string out = HeaderText();
    for (const Line& l : lines) out += fmt::format("{} {}\n", l.frame, l.text);
    return out + EndText();
}

std::string InputRecording::HeaderText() const {
    std::string out = fmt::format("{} {}\nprogram {}\n", kMagic, version, program);
    // A level takes precedence over a scene when both are set. Parse demands this line before
    // "events".
    out += level ? fmt::format("start level {}\n", *level) : "start scene " + scene + "\n";
    out += fmt::format("machine {}\ninput {}\nrandom {:x}\nnetwork {}\n", pro ? "pro" : "regular", input, random, network);
    if (!map.empty()) out += "map " + map + "\n";
    // Each setting becomes its own one-key object, as in setting {"Cash":1000}. The dump has no
    // line breaks, because those inside a text are escaped, so an item stays on one line.
    for (const auto& [key, value] : settings.items()) out += "setting " + Json{{key, value}}.dump() + "\n";
    return out + "remote " + remote.dump() + "\nevents\n";
}

std::string InputRecording::EndText() const {
    // The time left is written as its float bits in hex, because the replay compares it for
    // equality: 1.0 becomes 3f800000 and returns unchanged, where a rounded decimal might not.
    return fmt::format("end {} {:016x} {:08x} {}\nresult {}\n", end.frames, end.hash, std::bit_cast<uint32_t>(end.secondsLeft),
                       end.cash, end.line);
}

std::optional<InputRecording> InputRecording::Parse(const std::string& text, const std::string& name, std::string& error) {
    InputRecording r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Fills `error` and yields nullopt, so each refusal is one return. With `number` still 0 the
    // message names the file without a line.
    const auto fail = [&](const std::string& why) {
        error = number > 0 ? fmt::format("{}:{}: {}", name, number, why) : name + ": " + why;
        return std::nullopt;
    };
    if (!std::getline(in, line) || !line.starts_with(kMagic)) {
        number = 0;
        return fail(fmt::format("not a recording (it does not start with \"{} N\")", kMagic));
    }
    ++number;
    // Steps over the prefix and the one character after it. If the line is the prefix alone,
    // nothing more is skipped: the view is then empty and Signed refuses it, where one step
    // further would throw out_of_range.
    if (!Signed(std::string_view(line).substr(std::strlen(kMagic) + (line.size() > std::strlen(kMagic) ? 1 : 0)), r.version) ||
        r.version < 1) {
        return fail(fmt::format("not a recording (expected \"{} N\" with a version number)", kMagic));
    }
    if (r.version > kVersion) {
        return fail(fmt::format("made by a newer version of the game (recording version {}; this one reads up to {})",
                                r.version, kVersion));
    }
    // The flags only ever go from false to true and mark the stages: header, events, end, result.
    // `lastFrame` holds the frame of the latest event line, for the order checks.
    bool started = false, inEvents = false, ended = false, result = false;
    uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        if (result) return fail("text after the result line");
        const auto [word, rest] = Split(line);
        if (!inEvents) {
            if (word == "program") r.program = std::string(rest);
            else if (word == "start") {
                const auto [what, value] = Split(rest);
                int level = 0;
                if (what == "level" && Signed(value, level) && level >= 1) r.level = level;
                else if (what == "scene" && !value.empty() && value.find_first_of("/ ") == std::string_view::npos) r.scene = value;
                else return fail("expected \"start level N\" or \"start scene NAME\"");
                started = true;
            } else if (word == "machine") {
                if (rest != "regular" && rest != "pro") return fail("expected \"machine regular\" or \"machine pro\"");
                r.pro = rest == "pro";
            } else if (word == "input") {
                if (rest != "player" && rest != "touch" && rest != "keys" && rest != "pad") {
                    return fail("expected \"input player\", \"touch\", \"keys\" or \"pad\"");
                }
                r.input = rest;
            } else if (word == "network") {
                if (rest != "scripted" && rest != "off") return fail("expected \"network scripted\" or \"network off\"");
                r.network = rest;
            } else if (word == "random") {
                if (!Unsigned(rest, r.random, 16)) return fail("expected \"random HEX\"");
            } else if (word == "map") {
                // With exceptions turned off, bad JSON comes back as a discarded value and is
                // refused with a line number like any other fault. The map is kept as its original
                // text, which the replayer hands to ActionMap.
                const Json j = Json::parse(rest, nullptr, false);
                if (j.is_discarded() || !j.is_object()) return fail("expected the input map as a JSON object after \"map\"");
                r.map = std::string(rest);
            } else if (word == "setting" || word == "remote") {
                Json j = Json::parse(rest, nullptr, false);
                if (j.is_discarded() || !j.is_object()) return fail("expected a JSON object after \"" + std::string(word) + "\"");
                if (word == "remote") {
                    r.remote = std::move(j);
                    continue;
                }
                for (auto& [key, value] : j.items()) {
                    if (!value.is_number() && !value.is_string()) return fail("a stored value is a number or a text");
                    // Settings add up over many lines, and a repeated key keeps its last value; a
                    // "remote" line replaces the whole object instead.
                    r.settings[key] = value;
                }
            } else if (word == "events") {
                // Only "start" is required in the header. Items left out keep the struct's
                // defaults, such as the regular machine and the scripted network.
                if (!started) return fail("\"events\" before \"start\"");
                inEvents = true;
            } else {
                return fail("unknown line \"" + std::string(word) + "\" before \"events\"");
            }
            continue;
        }
        if (word == "end") {
            std::istringstream words{std::string(rest)};
            std::string frames, hash, left, cash;
            uint64_t bits = 0;
            words >> frames >> hash >> left >> cash;
            // Missing words stay empty and are refused by the number readers. The time must fit in
            // 32 bits to be a float. The end may share the last event's frame, but not precede it:
            // after an event at 1234, "end 1234" passes and "end 1233" does not.
            if (!Unsigned(frames, r.end.frames) || !Unsigned(hash, r.end.hash, 16) || !Unsigned(left, bits, 16) ||
                bits > 0xffffffffull || !Signed(cash, r.end.cash) || r.end.frames < lastFrame) {
                return fail("expected \"end FRAMES HASH TIMELEFT CASH\" after the last event");
            }
            r.end.secondsLeft = std::bit_cast<float>(static_cast<uint32_t>(bits));
            ended = true;
            continue;
        }
        if (word == "result") {
            if (!ended) return fail("\"result\" before \"end\"");
            r.end.line = std::string(rest);
            result = true;
            continue;
        }
        if (ended) return fail("an event after \"end\"");
        Line l;
        if (!Unsigned(word, l.frame) || rest.empty()) return fail("expected \"FRAME EVENT\", \"end ...\" or \"result ...\"");
        // Equal frames are fine, since several events can come before one frame. Going back is
        // not: the replayer walks the lines once and stops at the first that lies ahead.
        if (l.frame < lastFrame) return fail(fmt::format("frame {} comes after frame {}", l.frame, lastFrame));
        lastFrame = l.frame;
        l.text = std::string(rest);
        if (std::string why = LineFault(l.text); !why.empty()) return fail(why);
        r.lines.push_back(std::move(l));
    }
    if (!inEvents) return fail("cut short: no \"events\" line");
    if (!result) return fail("cut short: no \"end\" and \"result\" lines (the run did not finish writing it)");
    return r;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, and Parse then refuses it as not a recording.
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

uint64_t InputRecording::PositionHash(Engine& engine) {
    uint64_t h = kFnvOffset;
    // The bodies are what play moves; scenery and the interface are left out, so that a prop or
    // a panel added to a level does not part an old recording from its replay.
    for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) {
        const Transform& t = body->GetTransform();
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        // Seven floats a body, position before rotation. The order of bodies and of values is part
        // of the hash, and without any body the result is the start value.
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Mix(h, v);
    }
    return h;
}

std::string InputRecording::ResultLine(Engine& engine) {
    const int cash = DatabaseManager::GetCash();
    const GamePlayScript* hub = GamePlayScript::instance.Get();
    // The active scene's name is checked as well as the instance, so an instance alone does not
    // decide which line is written.
    if (const FreeModeScript* free = FreeModeScript::instance.Get(); free && engine.ActiveScene().Name() == kFreeModeScene) {
        return fmt::format("free mode: {} zones finished, cash {}", free->ZonesCompleted(), cash);
    }
    if (!hub || engine.ActiveScene().Name() != kGamePlayScene) return fmt::format("scene {}: cash {}", engine.ActiveScene().Name(), cash);
    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel, 1);
    const auto shown = [](const Ref<GameObject>& o) { return o && o->IsActiveInHierarchy(); };
    // The order decides: until GameComplete is set the run counts as not ended, whatever dialog
    // shows, and the complete dialog wins over the fail dialog.
    const char* how = !GamePlayScript::GameComplete       ? "not ended"
                      : shown(hub->CompleteDialog)         ? "won"
                      : shown(hub->FailDialog)             ? "failed"
                                                           : "ended";
    // One decimal is for reading: 62.06 and 62.14 both show as 62.1. The exact time is kept apart,
    // in the recording's end.
    return fmt::format("level {}: {}, {:.1f} s left, cash {}", level, how, GamePlayScript::currentTime, cash);
}

}  // namespace gb
