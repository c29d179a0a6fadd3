/*
 * Writes a session's input to a text file: a header with the starting state, lines that pair a
 * frame number with an event or a change, and the closing state. Open comes first and installs the
 * router tap that feeds Event. The header waits for the first call to Begin, which Event,
 * AfterFrame and Finish all make before writing anything of their own. Write failures don't stop
 * the session; they are remembered and reported by Finish.
 */
#include "app/InputRecorder.hpp"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "app/CommandLine.hpp"
#include "engine/core/Random.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/services/SettingsStore.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Screen.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/monetisation/NetworkPolicy.hpp"
#include "render/InputRouter.hpp"
#include "render/SdlEventText.hpp"

namespace gb {
namespace {
constexpr size_t kFileBuffer = 1 << 16;  // bytes; a minute of busy play fits in a few
}  // namespace

InputRecorder::InputRecorder(Engine& engine, std::string path, std::string input) : engine(engine), path(std::move(path)) {
    recording.input = std::move(input);
}

InputRecorder::~InputRecorder() {
    // The tap's function holds a pointer to this object, so it must be gone before the object is.
    // The file is still open here when Finish has not run.
    InputRouter::SetTap(nullptr);
    if (file) std::fclose(file);
}

bool InputRecorder::Open(std::string& error) {
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "--record: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The buffer has to be set before anything is written to the stream.
    std::setvbuf(file, nullptr, _IOFBF, kFileBuffer);
    InputRouter::SetTap([this](const SDL_Event& e, int dw, int dh, int ww, int wh) { Event(e, dw, dh, ww, wh); });
    return true;
}

void InputRecorder::Begin() {
    if (begun || !file) return;
    begun = true;
    InputRecording& r = recording;
    r.program = VersionText();
    // In the gameplay scene the level number is recorded instead of the scene name, with 1 when
    // none is stored.
    if (engine.ActiveScene().Name() == kGamePlayScene) r.level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel, 1);
    else r.scene = engine.ActiveScene().Name();
    r.pro = VehicleSelectionScript::isProVehicle;
    r.random = Random::State();
    r.network = NetworkPolicy::GetProbe() == NetworkPolicy::Probe::Off ? "off" : "scripted";
    SettingsStore& store = PlayerPrefs::Store();
    for (const std::string& key : store.Keys()) {
        // The visit stores the value under the type it holds; a key without a value is left out.
        if (const auto value = store.Get(key)) std::visit([&](const auto& v) { r.settings[key] = v; }, *value);
    }
    r.remote = RemoteSettings::All();
    r.map = ActionMap::ToJson();
    const std::string header = r.HeaderText();
    std::fputs(header.c_str(), file);
    const std::string screen = fmt::format("screen {} {} {}", Screen::Width(), Screen::Height(), Screen::DeviceScale());
    // Remembered so that AfterFrame does not repeat the line while the screen stays the same.
    lastScreen = screen;
    Write(engine.GetTime().frameCount, screen);
}

void InputRecorder::Event(const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    const std::optional<std::string> text = SdlEventText::Write(event);
    // An event with no text form is dropped before Begin, so it does not start the recording.
    if (!text) return;
    Begin();
    const uint64_t frame = engine.GetTime().frameCount;
    const std::string size = fmt::format("size {} {} {} {}", drawableWidth, drawableHeight, windowWidth, windowHeight);
    // The size line goes ahead of the event it applies to, and is left out while the sizes stay
    // the same.
    if (size != lastSize) {
        lastSize = size;
        Write(frame, size);
    }
    Write(frame, *text);
}

void InputRecorder::AfterFrame() {
    Begin();
    const uint64_t frame = engine.GetTime().frameCount;
    // The window reports its size before each frame: a change seen now was in force for the
    // frame just run, and replays from its start.
    const std::string screen = fmt::format("screen {} {} {}", Screen::Width(), Screen::Height(), Screen::DeviceScale());
    if (screen != lastScreen) {
        lastScreen = screen;
        // With a frame count of 120 here, the line is written for frame 119.
        Write(frame - 1, screen);
    }
    if (frame % InputRecording::kCheckEvery == 0) Write(frame, fmt::format("check {:016x}", InputRecording::PositionHash(engine)));
}

void InputRecorder::Write(uint64_t frame, const std::string& text) {
    if (!file) return;
    // Output is buffered, so a full disk may not show here but at the flush in Finish.
    if (std::fprintf(file, "%llu %s\n", static_cast<unsigned long long>(frame), text.c_str()) < 0) failed = true;
}

bool InputRecorder::Finish(std::string& error) {
    if (!file) {
        error = "--record: " + path + " was not opened";
        return false;
    }
    // Gives a session without events or frames its header too.
    Begin();
    InputRouter::SetTap(nullptr);
    InputRecording::End& end = recording.end;
    end.frames = engine.GetTime().frameCount;
    end.hash = InputRecording::PositionHash(engine);
    end.secondsLeft = GamePlayScript::currentTime;
    end.cash = DatabaseManager::GetCash();
    end.line = InputRecording::ResultLine(engine);
    std::fputs(recording.EndText().c_str(), file);
    // The stream's error flag also covers the header and closing text, whose fputs results are not
    // looked at.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file) && !failed;
    // Closing may overwrite errno, so the flush's reason is kept for the message.
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    // Cleared even when closing failed, so the destructor does not close the stream twice.
    file = nullptr;
    if (flushed && closed) return true;
    error = "--record: cannot write " + path + ": " + std::strerror(flushed ? errno : savedErrno);
    return false;
}

}  // namespace gb
