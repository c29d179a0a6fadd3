/*
 * Replays a recorded run and reports the first point where it differs. The calls go in order:
 * SetUp, Start, BeforeFrame ahead of each frame until it returns false, then Finish. BeforeFrame
 * and Finish share Feed, which moves one cursor forward through the recorded lines, so each line
 * is used once. Differences from the checks and from the end all pass through Diverged, which
 * keeps the first.
 */
#include "app/InputReplayer.hpp"

#include <SDL.h>

#include <sstream>

#include <fmt/format.h>

#include "app/Session.hpp"
#include "engine/core/Random.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/SettingsStore.hpp"
#include "engine/core/Debug.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/monetisation/NetworkPolicy.hpp"
#include "render/SdlEventText.hpp"

namespace gb {
namespace {

/// The numbers after a line's first word: "size 1280 720 1280 720".
template <size_t N, typename T>
bool Numbers(const std::string& text, T (&out)[N]) {
    // Without a space, find gives npos and adding 1 wraps to 0, so the whole text is read and its
    // first word fails as a number.
    std::istringstream in(text.substr(text.find(' ') + 1));
    for (T& v : out) {
        if (!(in >> v)) return false;
    }
    return in.eof() || (in >> std::ws).eof();
}

}  // namespace

std::optional<std::pair<int, int>> InputReplayer::WindowSize() const {
    for (const InputRecording::Line& l : recording.lines) {
        int v[4] = {};
        // The line holds the drawable size first and the window size second, hence the third and
        // fourth numbers.
        if (l.text.starts_with("size ") && Numbers(l.text, v)) return std::pair{v[2], v[3]};
    }
    return std::nullopt;
}

void InputReplayer::SetUp() {
    SettingsStore& store = PlayerPrefs::Store();
    store.OpenInMemory();
    for (const auto& [key, value] : recording.settings.items()) {
        // Integers are tested first because is_number is true for them too: a cash of 1000 must go
        // in as an int, and 0.5 as a float.
        if (value.is_number_integer()) store.SetInt(key, value.get<int>());
        else if (value.is_number()) store.SetFloat(key, value.get<float>());
        else if (value.is_string()) store.SetString(key, value.get<std::string>());
    }
    // The map the run was played with, whatever the defaults of this version are.
    if (!recording.map.empty()) {
        for (const std::string& line : ActionMap::Parse(recording.map)) Debug::Warning("--replay: controls: " + line);
    }
    NetworkPolicy::SetProbe(recording.network == "off" ? NetworkPolicy::Probe::Off : NetworkPolicy::Probe::Scripted);
}

std::optional<std::string> InputReplayer::Start(Engine& engine) {
    // A level is entered through the garage with the version the run was recorded with.
    auto err = recording.level ? StartLevelFromGarage(engine, *recording.level, recording.pro)
                               : engine.LoadSceneNow(recording.scene);
    if (err) return err;
    // The random state is set after loading, so numbers drawn while the scene loads cannot shift
    // the sequence the first frame sees.
    Random::SetState(recording.random);
    UiInput::Get().SetWindowSize(drawableWidth, drawableHeight);
    return std::nullopt;
}

bool InputReplayer::BeforeFrame(Engine& engine) {
    const uint64_t frame = engine.GetTime().frameCount;
    // With 1234 recorded frames, counts 0 to 1233 are fed and run. At 1234 this returns false
    // without feeding, which leaves the lines numbered 1234 to Finish.
    if (frame >= recording.end.frames) return false;
    Feed(engine, frame);
    return true;
}

void InputReplayer::Feed(Engine& engine, uint64_t frame) {
    // Lines are taken in file order, so a check sees the bodies as they stand before any later
    // line of the same frame. `next` never goes back.
    for (; next < recording.lines.size() && recording.lines[next].frame <= frame; ++next) {
        const std::string& text = recording.lines[next].text;
        const std::string word = text.substr(0, text.find(' '));
        if (word == "check") {
            // Skips the six characters of "check ". The hashes are compared as text, so the
            // recorded one has to be in this same form: 16 lower-case digits with leading zeros.
            const std::string wanted = text.substr(6);
            const std::string now = fmt::format("{:016x}", InputRecording::PositionHash(engine));
            if (now != wanted) Diverged(frame, "the position hash is " + now + ", recorded " + wanted);
            else if (divergence.empty()) lastMatch = frame;
        } else if (word == "size") {
            int v[4] = {};
            if (!Numbers(text, v)) continue;
            drawableWidth = v[0], drawableHeight = v[1], windowWidth = v[2], windowHeight = v[3];
        } else if (word == "screen") {
            // Read as floats because the scale may be a fraction; width and height are turned back
            // into ints.
            float v[3] = {};
            if (Numbers(text, v)) Screen::Set(static_cast<int>(v[0]), static_cast<int>(v[1]), v[2]);
        } else {
            SDL_Event event;
            std::string error;
            if (!SdlEventText::Read(text, event, error)) continue;  // refused when the file was read
            // The router reads the layout the window set before its events.
            UiInput::Get().SetWindowSize(drawableWidth, drawableHeight);
            router.Handle(engine, event, drawableWidth, drawableHeight, windowWidth, windowHeight);
        }
    }
}

void InputReplayer::Diverged(uint64_t frame, const std::string& what) {
    // Later differences mostly follow from the first, so they are dropped. If the check at 60
    // agreed and the one at 120 does not, the message names frames 60 and 120.
    if (!divergence.empty()) return;
    divergenceFrame = frame;
    // Positions are checked once a second: the run parted somewhere after the last check that agreed.
    divergence = fmt::format("the replay went another way between frames {} and {}: {}", lastMatch, frame, what);
}

bool InputReplayer::Finish(Engine& engine) {
    const uint64_t frame = engine.GetTime().frameCount;
    const InputRecording::End& end = recording.end;
    // A run that stopped on another frame has nothing comparable at its end, so only the frame
    // count and the result line are looked at.
    if (frame != end.frames) {
        Diverged(frame, fmt::format("it stopped after {} frames of the {} recorded", frame, end.frames));
    } else {
        // Feeds the lines stamped with the final frame count before hashing, since they belong to
        // the recorded end state.
        Feed(engine, frame);
        const uint64_t hash = InputRecording::PositionHash(engine);
        const int cash = DatabaseManager::GetCash();
        if (hash != end.hash) Diverged(frame, fmt::format("the final position hash is {:016x}, recorded {:016x}", hash, end.hash));
        // Exact equality is meant: the recorded time was restored from its bits, and four decimals
        // may look alike in the message.
        if (GamePlayScript::currentTime != end.secondsLeft) {
            Diverged(frame, fmt::format("{:.4f} s are left, recorded {:.4f}", GamePlayScript::currentTime, end.secondsLeft));
        }
        if (cash != end.cash) Diverged(frame, fmt::format("the cash is {}, recorded {}", cash, end.cash));
    }
    // Set even after a difference, so Line has the replay's own result to show.
    line = InputRecording::ResultLine(engine);
    if (line != end.line) Diverged(frame, "the result is \"" + line + "\", recorded \"" + end.line + "\"");
    return divergence.empty();
}

}  // namespace gb
