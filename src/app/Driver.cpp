/*
 * Drives the game by text: a line holds one JSON command and is answered by one JSON line with
 * "ok" and, on failure, "error". Run reads the lines, Handle checks and parses each, and Dispatch
 * finds the handler in a table; the handler reads its fields through a CommandReader and then acts
 * on the engine. Frames, Seconds and Autoplay go through Stepping, which turns a scene load error
 * into the answer and adds the clock. The frame time, the screen size and the quit flag live in
 * the Driver, so one command affects the later ones.
 */
#include "app/Driver.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/Session.hpp"
#include "engine/core/ContentReader.hpp"
#include "engine/core/Input.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenRect.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {
namespace {

Json Fail(std::string error) { return {{"ok", false}, {"error", std::move(error)}}; }
Json Ok() { return {{"ok", true}}; }

Json Vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

/// Answers never fail to print: bytes that are not UTF-8 (echoed from a bad line) are replaced.
std::string Dump(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

/// The fault list a command's reader reports into, made before the reader (a base, so that it
/// is constructed first).
struct CommandFaults {
    std::vector<std::string> commandFaults;
};

/// Reads the fields of one command as content is read: a fault names the command, the field
/// and what it must be ("frames: /n: expected a whole number from 0 to 1000000, found -3").
class CommandReader : private CommandFaults, public ContentReader {
public:
    // The command must already be an object with a string "cmd", which Handle has checked:
    // indexing a const Json by a missing key is undefined. Error may be called only after a read
    // has failed, since it takes the front of the list.
    explicit CommandReader(const Json& cmd) : ContentReader(cmd, cmd["cmd"].get<std::string>(), commandFaults) {}
    // The ContentReader base reports into this object's own list, so a copy would go on writing to
    // the original's.
    CommandReader(const CommandReader&) = delete;
    CommandReader& operator=(const CommandReader&) = delete;

    /// The first fault read.
    const std::string& Error() const { return commandFaults.front(); }
};

/// Resolves the object paths of a field write against the running scenes.
class SceneContext final : public LoadContext {
public:
    explicit SceneContext(Engine& engine) : engine(engine) {}
    // A null result comes with the reason in error, which the field write passes on to the answer.
    GameObject* ResolvePath(std::string_view path, std::string& error) override {
        if (GameObject* o = engine.Find(path)) return o;
        error = "no object at " + std::string(path);
        return nullptr;
    }
    bool HasPrefab(std::string_view name) const override {
        // With an error code the file test does not throw: a path that cannot be examined counts
        // as no prefab.
        std::error_code ec;
        return std::filesystem::is_regular_file(engine.Content().PrefabPath(name), ec);
    }

private:
    Engine& engine;
};

/// The first component of `object` that is a `type`.
Component* ComponentOf(GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.Components()) {
        // IsA also accepts derived types, so the result may be of a more special type than the one
        // asked for; Field and Call therefore look members up on the component's own Type().
        if (c->Type().IsA(type)) return c.get();
    }
    return nullptr;
}

/// Whether `object` has a component of exactly `type`, or with `subclasses` of a type derived from it.
bool HasComponentOfType(GameObject& object, const TypeInfo& type, bool subclasses) {
    if (subclasses) return ComponentOf(object, type) != nullptr;
    for (const auto& c : object.Components()) {
        // Types are compared by address, so the type passed in must be the registry's own TypeInfo
        // and not a copy of it.
        if (&c->Type() == &type) return true;
    }
    return false;
}

using Handler = Json (Driver::*)(const Json& cmd);

/// How deep a command may nest lists and objects. Copying, printing and freeing a JSON value
/// recurse once per level, so a line of a hundred thousand brackets would overflow the stack.
constexpr int kMaxDepth = 64;

/// Whether the brackets of a line, outside strings, nest deeper than kMaxDepth.
bool NestsTooDeep(const std::string& line) {
    // Works on the raw text, because the limit has to hold before a Json value exists. The 64th
    // open bracket still passes and the 65th refuses the line.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still taken as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; such a line is not JSON, and
            // the parser refuses it.
            --depth;
        }
    }
    return false;
}

}  // namespace

// Turns one line into one answer in three stages: nesting, parsing, dispatch. Each stage has its
// own error text, so a sender can tell a malformed line from a command that failed.
std::string Driver::Handle(const std::string& line) {
    if (NestsTooDeep(line)) return Dump(Fail(fmt::format("a command nests lists and objects at most {} deep", kMaxDepth)));
    Json cmd;
    try {
        cmd = Json::parse(line);
    } catch (const Json::exception& e) {
        // Not JSON, not UTF-8, or a number beyond any double (1e400).
        return Dump(Fail(std::string("not a JSON line: ") + e.what()));
    }
    // From here on the handlers and the catch blocks below read cmd["cmd"] as a string without
    // testing it again.
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        return Dump(Fail("a command is an object with a \"cmd\" name"));
    }
    try {
        return Dump(Dispatch(cmd));
    } catch (const Json::exception& e) {
        // Json::exception derives from std::exception, so its handler has to stand before the
        // general one.
        return Dump(Fail(cmd["cmd"].get<std::string>() + ": " + e.what()));
    } catch (const std::exception& e) {
        // A command that fails in a way nothing above foresaw is still one bad line: it is
        // answered, and the session goes on.
        return Dump(Fail(cmd["cmd"].get<std::string>() + " failed: " + e.what()));
    }
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit flag is tested before the next read, so after a quit command no further line is
    // taken from the input.
    while (!quit && std::getline(in, line)) {
        // Blank lines, and the lone carriage return left by a Windows line ending, get no answer;
        // a sender that counts answers must not count them.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after each answer, because a program at the other end of a pipe may wait for it
        // before it sends the next command.
        out << Handle(line) << '\n' << std::flush;
    }
    return 0;
}

// Searches the table in order and hands over the whole command. An unknown name is answered with
// the list of known ones, built from the same table.
Json Driver::Dispatch(const Json& cmd) {
    // A new command is a row here and a member function with the Handler signature.
    static const std::pair<std::string_view, Handler> kCommands[] = {
        {"quit", &Driver::QuitCommand}, {"load", &Driver::Load},     {"level", &Driver::Level},
        {"dt", &Driver::Dt},            {"frames", &Driver::Frames}, {"seconds", &Driver::Seconds},
        {"set", &Driver::Set},          {"get", &Driver::Get},       {"press", &Driver::Press},
        {"slider", &Driver::MoveSlider}, {"hold", &Driver::Hold},    {"key", &Driver::KeyCommand},
        {"pad", &Driver::PadCommand},   {"rect", &Driver::RectCommand}, {"size", &Driver::SizeCommand},
        {"read", &Driver::Read},        {"field", &Driver::Field},   {"call", &Driver::Call},
        {"find", &Driver::Find},        {"autoplay", &Driver::Autoplay},
    };
    const std::string name = cmd["cmd"].get<std::string>();
    for (const auto& [command, handler] : kCommands) {
        if (command == name) return (this->*handler)(cmd);
    }
    std::string names;
    for (const auto& [command, handler] : kCommands) names += (names.empty() ? "" : ", ") + std::string(command);
    return Fail("unknown command \"" + name + "\" (" + names + ")");
}

// Sets just the flag, so Run still writes this answer before its loop ends.
Json Driver::QuitCommand(const Json&) {
    quit = true;
    return Ok();
}

// Shows the pattern most handlers follow: make the reader, read the fields, and answer the first
// fault before the engine is touched.
Json Driver::Load(const Json& cmd) {
    CommandReader a(cmd);
    std::string scene;
    if (!a.Required("scene").ReadName(scene)) return Fail(a.Error());
    if (auto err = engine.LoadSceneNow(scene)) return Fail(*err);
    return Ok();
}

Json Driver::Level(const Json& cmd) {
    CommandReader a(cmd);
    int level = 0;
    // The range is tested here, so StartLevel gets a number from 1 to kLevelCount.
    if (!a.Required("level").Read(level, NumberRange::From(1, kLevelCount))) return Fail(a.Error());
    if (auto err = StartLevel(engine, level)) return Fail(*err);
    return Ok();
}

Json Driver::Dt(const Json& cmd) {
    CommandReader a(cmd);
    double dt = 0.0;
    // The lower bound keeps the frame time above zero, which Seconds divides by.
    if (!a.Required("dt").Read(dt, NumberRange::From(1e-6, 1.0))) return Fail(a.Error());
    frameTime = static_cast<float>(dt);
    return Ok();
}

Json Driver::Frames(const Json& cmd) {
    CommandReader a(cmd);
    int64_t n = 0;
    // Zero is allowed: no frame runs, but the answer still gives the frame count and the time.
    if (!a.Required("n").Read(n, NumberRange::From(0, kMaxFrames))) return Fail(a.Error());
    return Step(n);
}

Json Driver::Seconds(const Json& cmd) {
    CommandReader a(cmd);
    double s = 0.0;
    // The limit is kMaxFrames frames, so in seconds it moves with dt; the refusal below names
    // both, because the bare range would not explain itself.
    const double most = static_cast<double>(kMaxFrames) * frameTime;
    if (!a.Required("s").Read(s, NumberRange::From(0.0, most))) {
        return Fail(fmt::format("{} ({} frames of {:g} s)", a.Error(), kMaxFrames, frameTime));
    }
    // Rounds to the nearest whole frame, so the time run can differ from the time asked for: with
    // dt 0.5, 3.2 s is 6.4 frames and runs 6, or 3.0 s, and 0.2 s runs none. The cap covers a
    // quotient that rounds past the limit.
    return Step(std::min<int64_t>(std::llround(s / frameTime), kMaxFrames));
}

// Runs the steps while load errors are collected in a local, so that a scene change that fails
// during a frame becomes this command's error. The steps must watch stepLoadError and stop once it
// is set. They must not call Stepping themselves, as the inner call would clear the pointer the
// outer one still needs.
Json Driver::Stepping(const std::function<Json()>& steps) {
    std::optional<std::string> loadError;
    auto previous = engine.onLoadError;
    engine.onLoadError = [&](const std::string& e) { loadError = e; };
    stepLoadError = &loadError;
    const double before = engine.GetTime().time;
    Json answer = steps();
    stepLoadError = nullptr;
    engine.onLoadError = previous;
    // A load error replaces the whole answer, including what the steps returned, and such an
    // answer carries no frame or time.
    if (loadError) return Fail(*loadError);
    answer["frame"] = engine.GetTime().frameCount;
    answer["time"] = engine.GetTime().time;
    // Taken from the engine's clock rather than from the frames asked for, so it shows what the
    // clock really did.
    answer["elapsed"] = engine.GetTime().time - before;
    return answer;
}

Json Driver::Step(int64_t n) {
    return Stepping([&] {
        // The error is tested before each frame, so the frame in which a load fails is the last
        // one run; the frames before it are not undone.
        for (int64_t i = 0; i < n && !*stepLoadError; ++i) engine.Frame(frameTime);
        return Ok();
    });
}

Json Driver::Set(const Json& cmd) {
    CommandReader a(cmd);
    std::string key;
    if (!a.Required("key").ReadName(key)) return Fail(a.Error());
    // The name of the value's field is also its type, so exactly one may be given: both "int" and
    // "float" make the count 2 and are refused before the store is touched.
    if (a.Count({"int", "float", "string"}) != 1) return Fail("set needs exactly one of \"int\", \"float\" and \"string\"");
    SettingsStore& store = PlayerPrefs::Store();
    bool saved = false;
    if (a.Has("int")) {
        int v = 0;
        if (!a.Required("int").Read(v)) return Fail(a.Error());
        saved = store.SetInt(key, v);
    } else if (a.Has("float")) {
        float v = 0.0f;
        if (!a.Required("float").Read(v)) return Fail(a.Error());
        saved = store.SetFloat(key, v);
    } else {
        std::string v;
        if (!a.Required("string").Read(v)) return Fail(a.Error());
        saved = store.SetString(key, v);
    }
    // A write that the store could not save is a failure of the command, not a silent loss.
    if (!saved) return Fail("set \"" + key + "\" was not saved: " + store.LastError());
    return Ok();
}

Json Driver::Get(const Json& cmd) {
    CommandReader a(cmd);
    std::string key, type = "int";
    // Kept in a variable so that an unknown type can be reported at the bottom as a fault of this
    // very field.
    ContentReader typeField = a.Optional("type");
    if (!a.Required("key").ReadName(key) || !typeField.ReadName(type)) return Fail(a.Error());
    // Another game or driver on the same data folder may have written it since.
    PlayerPrefs::Refresh(key);
    // The default is read as the type asked for, so a text default for an int is a fault. Without
    // one it is 0, 0.0 or the empty string.
    if (type == "int") {
        int def = 0;
        if (!a.Optional("default").Read(def)) return Fail(a.Error());
        return {{"ok", true}, {"value", PlayerPrefs::GetInt(key, def)}};
    }
    if (type == "float") {
        float def = 0.0f;
        if (!a.Optional("default").Read(def)) return Fail(a.Error());
        return {{"ok", true}, {"value", PlayerPrefs::GetFloat(key, def)}};
    }
    if (type == "string") {
        std::string def;
        if (!a.Optional("default").Read(def)) return Fail(a.Error());
        return {{"ok", true}, {"value", PlayerPrefs::GetString(key, def)}};
    }
    // Recording the fault on the field gives the message the same form as a failed read, with the
    // command and the field named.
    typeField.Fault("expected \"int\", \"float\" or \"string\"");
    return Fail(a.Error());
}

Json Driver::KeyCommand(const Json& cmd) {
    CommandReader a(cmd);
    std::string name;
    bool down = true;
    if (!a.Required("key").ReadName(name) || !a.Optional("down").Read(down)) return Fail(a.Error());
    const Key key = Input::KeyFromName(name);
    // Key::Count is the answer for a name that is no key, and must not reach SetKey.
    if (key == Key::Count) return Fail("unknown key \"" + name + "\"");
    Input::SetKey(key, down);
    // "down" is true unless given, so a release has to be sent as a command of its own. Only a
    // press marks the keyboard as the device last used.
    if (down) Input::SetLastDevice(Input::Device::Keyboard);
    return Ok();
}

Json Driver::SizeCommand(const Json& cmd) {
    CommandReader a(cmd);
    int width = 0, height = 0;
    if (!a.Required("width").Read(width, NumberRange::From(16, 16384)) ||
        !a.Required("height").Read(height, NumberRange::From(16, 16384))) {
        return Fail(a.Error());
    }
    // Stored after both numbers have been read, so a bad height does not leave a new width with
    // the old height. UiInput gets the same size, so that touches and RectCommand measure one
    // screen.
    screenWidth = width;
    screenHeight = height;
    UiInput::Get().SetWindowSize(screenWidth, screenHeight);
    return {{"ok", true}, {"width", screenWidth}, {"height", screenHeight}};
}

Json Driver::RectCommand(const Json& cmd) {
    CommandReader a(cmd);
    std::string path;
    if (!a.Required("path").ReadName(path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    const bool element = object->GetComponent<RectTransform>() != nullptr;
    const std::optional<UiRect> r = ScreenRect::Of(*object, screenWidth, screenHeight);
    Json answer = {{"ok", true}, {"kind", element ? "element" : "object"}, {"active", object->IsActiveInHierarchy()},
                   {"width", screenWidth}, {"height", screenHeight}};
    // An object without a box is still a good answer: "onScreen" is false and "rect" is left out.
    if (!r) {
        answer["onScreen"] = false;
        return answer;
    }
    answer["rect"] = {r->x, r->y, r->w, r->h};
    // The rect is given unclipped, and this tells whether some of it is in view. On a 1280 wide
    // screen a box at x 1270 with w 40 keeps 10 and may count; one at x 1300 keeps nothing.
    answer["onScreen"] = ScreenRect::ClipToScreen(*r, screenWidth, screenHeight).w > 0.0f &&
                         ScreenRect::ClipToScreen(*r, screenWidth, screenHeight).h > 0.0f;
    return answer;
}

Json Driver::PadCommand(const Json& cmd) {
    CommandReader a(cmd);
    std::string name;
    // The presence of "axis" decides the form of the command; otherwise a "button" is required.
    if (a.Has("axis")) {
        float value = 0.0f;
        if (!a.Required("axis").ReadName(name) || !a.Required("value").Read(value, NumberRange::From(-1.0, 1.0))) {
            return Fail(a.Error());
        }
        int n = 0;
        const std::string_view* axes = Input::PadAxisNames(n);
        // The name is looked up here so that a misspelt axis is answered as an error. PadAxisNames
        // returns the start of the list and sets n to its length.
        if (std::find(axes, axes + n, name) == axes + n) return Fail("unknown pad axis \"" + name + "\"");
        Input::SetPadAxis(name, value);
    } else {
        bool down = true;
        if (!a.Required("button").ReadName(name) || !a.Optional("down").Read(down)) return Fail(a.Error());
        int n = 0;
        const std::string_view* buttons = Input::PadButtonNames(n);
        if (std::find(buttons, buttons + n, name) == buttons + n) return Fail("unknown pad button \"" + name + "\"");
        Input::SetPadButton(name, down);
    }
    // Unlike a key, a pad button marks its device as last used on release too, and so does an axis
    // set to 0.
    Input::SetLastDevice(Input::Device::Pad);
    return Ok();
}

Json Driver::Hold(const Json& cmd) {
    static const std::pair<std::string_view, DrivingButtonRole> kRoles[] = {
        {"throttle", DrivingButtonRole::Throttle}, {"brake", DrivingButtonRole::Brake},
        {"left", DrivingButtonRole::Left}, {"right", DrivingButtonRole::Right}};
    CommandReader a(cmd);
    std::string button;
    bool down = true;
    ContentReader buttonField = a.Required("button");
    if (!buttonField.ReadName(button) || !a.Optional("down").Read(down)) return Fail(a.Error());
    const auto it = std::find_if(std::begin(kRoles), std::end(kRoles), [&](const auto& r) { return r.first == button; });
    if (it == std::end(kRoles)) {
        buttonField.Fault("expected \"throttle\", \"brake\", \"left\" or \"right\"");
        return Fail(a.Error());
    }
    // Needs a button of this role in the running scene, so the same command can work in one scene
    // and fail in another.
    DrivingButton* b = DrivingButton::Find(it->second);
    if (!b) return Fail("no active " + button + " button in the scene");
    // Nothing here lets go of the button by itself: send the command again with "down" false.
    b->SetPressed(down);
    return Ok();
}

Json Driver::Read(const Json& cmd) {
    CommandReader a(cmd);
    std::string path;
    if (!a.Required("path").ReadName(path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    // A missing object is an answer and not a failure, so a script can wait for one to appear or
    // go away.
    if (!object) return {{"ok", true}, {"exists", false}};
    const Transform& t = object->GetTransform();
    Json r = {{"ok", true},          {"exists", true},          {"active", object->IsActiveInHierarchy()},
              {"activeSelf", object->IsActiveSelf()}, {"tag", object->tag}, {"layer", object->layer},
              {"position", Vec(t.Position())}, {"rotation", Vec(t.EulerAngles())}, {"scale", Vec(t.LossyScale())}};
    Json types = Json::array();
    for (const auto& c : object->Components()) types.push_back(c->Type().name);
    r["components"] = types;
    // These keys are present only when the object has the component, so a reader must test for the
    // key before using it.
    if (auto* text = object->GetComponent<Text>()) r["text"] = text->GetText();
    if (auto* image = object->GetComponent<Image>()) r["fill"] = image->GetFillAmount();
    if (auto* slider = object->GetComponent<Slider>()) r["value"] = slider->GetValue();
    if (auto* button = object->GetComponent<Button>()) r["interactable"] = button->interactable;
    return r;
}

Json Driver::Press(const Json& cmd) {
    CommandReader a(cmd);
    std::string path;
    if (!a.Required("path").ReadName(path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    auto* button = object->GetComponent<Button>();
    if (!button) return Fail(path + " is not a button");
    // A player's touch cannot reach a button that another panel lies over (a video playing, a
    // dialog): the press is refused as the touch would be.
    if (const GameObject* cover = button->IsUsable() ? UiInput::Get().CoveringObject(*object) : nullptr) {
        return Fail(path + " is covered by " + cover->Path());
    }
    // An unusable button skips the cover test above, so it gets this reason and not the name of a
    // panel that happens to lie over it.
    if (!button->Press()) return Fail(path + " did not respond (hidden, disabled or not interactable)");
    return Ok();
}

Json Driver::MoveSlider(const Json& cmd) {
    CommandReader a(cmd);
    std::string path;
    float value = 0.0f;
    if (!a.Required("path").ReadName(path) || !a.Required("value").Read(value)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    auto* slider = object->GetComponent<Slider>();
    if (!slider) return Fail(path + " is not a slider");
    slider->SetValue(value);
    // The value is read back from the slider, so the answer shows what it now holds rather than
    // what was asked for.
    return {{"ok", true}, {"value", slider->GetValue()}};
}

// Reads a field, or writes it when "value" is given, and answers with the value it then has. With
// a path it works on that object's component; without one, only a class-wide field can be reached.
Json Driver::Field(const Json& cmd) {
    CommandReader a(cmd);
    std::string path, typeName, fieldName;
    if (!a.Optional("path").ReadName(path) || !a.Required("component").ReadName(typeName) ||
        !a.Required("field").ReadName(fieldName)) {
        return Fail(a.Error());
    }
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return Fail("unknown component type \"" + typeName + "\"");
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (path.empty()) {
        // No object: only a class-wide field answers.
        field = type->FindClassField(fieldName);
        if (!field) {
            // Tells a field that merely lacks its object from a name that is not known as either
            // kind.
            return Fail(type->FindField(fieldName) ? typeName + "." + fieldName + " belongs to each object: give a \"path\""
                                                   : typeName + " has no class-wide field \"" + fieldName + "\"");
        }
    } else {
        GameObject* object = engine.Find(path);
        if (!object) return Fail("no object at " + path);
        component = ComponentOf(*object, *type);
        if (!component) return Fail(path + " has no " + typeName);
        // Looked up on the component's own type, so fields of a derived type can be reached by
        // naming its base. An object's field wins over a class-wide one of the same name.
        field = component->Type().FindField(fieldName);
        if (!field) field = component->Type().FindClassField(fieldName);
        if (!field) return Fail(typeName + " has no field \"" + fieldName + "\"");
    }
    // Read and write are named from the JSON side: write produces JSON from the field, read stores
    // JSON into it. The component is dereferenced only for an object's field, and such a field is
    // found only when there is a component.
    const auto value = [&] { return field->writeClass ? field->writeClass() : field->write(*component); };
    if (a.Has("value")) {
        SceneContext context(engine);
        std::string err;
        const bool written = field->readClass ? field->readClass(cmd["value"], context, err)
                                              : field->read(*component, cmd["value"], context, err);
        if (!written) return Fail(typeName + "." + fieldName + " not written: " + err);
        // Lets the component react to its changed fields. A class-wide field written without a
        // path has no component to tell.
        if (component) component->FieldsWritten();
    }
    return {{"ok", true}, {"value", value()}};
}

// Finds the component, turns "arg" into the kind the method declares, and calls it. The argument
// is checked before the call, so a wrong one does not run the method.
Json Driver::Call(const Json& cmd) {
    CommandReader a(cmd);
    std::string path, typeName, method;
    if (!a.Required("path").ReadName(path) || !a.Optional("component").ReadName(typeName) ||
        !a.Required("method").ReadName(method)) {
        return Fail(a.Error());
    }
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    Component* component = nullptr;
    if (!typeName.empty()) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) return Fail("unknown component type \"" + typeName + "\"");
        component = ComponentOf(*object, *type);
        if (!component) return Fail(path + " has no " + typeName);
    } else {
        // Without a type name the first component in the object's order that has the method is
        // taken; give "component" when two share a method name.
        for (const auto& c : object->Components()) {
            if (c->Type().FindMethod(method)) {
                component = c.get();
                break;
            }
        }
        if (!component) return Fail("no component of " + path + " has a method \"" + method + "\"");
    }
    const MethodInfo* m = component->Type().FindMethod(method);
    const std::string name = component->Type().name + "." + method;
    // Can fail only when the component was named, since the search above picks one that has the
    // method.
    if (!m) return Fail(component->Type().name + " has no method \"" + method + "\"");
    MethodArg arg;
    // Whether a missing argument is an error depends on the kind: the plain values read it and
    // fail, while None and Object first ask whether it is present.
    ContentReader given = a.Required("arg");
    switch (m->arg) {
        case ArgKind::None:
            if (given.IsPresent()) return Fail(name + " takes no argument");
            break;
        case ArgKind::Int: {
            int n = 0;
            if (!given.Read(n)) return Fail(name + " takes an int: " + a.Error());
            arg = n;
            break;
        }
        case ArgKind::Float: {
            float x = 0.0f;
            if (!given.Read(x)) return Fail(name + " takes a float: " + a.Error());
            arg = x;
            break;
        }
        case ArgKind::Bool: {
            bool b = false;
            if (!given.Read(b)) return Fail(name + " takes true or false: " + a.Error());
            arg = b;
            break;
        }
        case ArgKind::String: {
            std::string text;
            if (!given.Read(text)) return Fail(name + " takes a string: " + a.Error());
            arg = text;
            break;
        }
        case ArgKind::Object:
            // A missing or null argument passes an empty reference; a path that finds no object is
            // an error, so a typing mistake does not turn into null.
            if (given.IsPresent() && !given.Value().is_null()) {
                std::string targetPath;
                if (!given.Read(targetPath)) return Fail(name + " takes an object path: " + a.Error());
                GameObject* target = engine.Find(targetPath);
                if (!target) return Fail("no object at " + targetPath);
                arg = Ref<GameObject>(target);
            } else {
                arg = Ref<GameObject>();
            }
            break;
    }
    if (auto err = CallMethod(*component, method, arg)) return Fail(*err);
    return Ok();
}

Json Driver::Find(const Json& cmd) {
    CommandReader a(cmd);
    std::string name, tag, typeName;
    bool inactive = false, subclasses = false;
    if (!a.Optional("name").ReadName(name) || !a.Optional("tag").ReadName(tag) || !a.Optional("type").ReadName(typeName) ||
        !a.Optional("inactive").Read(inactive) || !a.Optional("subclasses").Read(subclasses)) {
        return Fail(a.Error());
    }
    // With no filter the command would list the whole scene, so at least one is required.
    if (name.empty() && tag.empty() && typeName.empty()) return Fail("find needs a \"name\", a \"tag\" or a \"type\"");
    const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Get().Find(typeName);
    if (!typeName.empty() && !type) return Fail("unknown component type \"" + typeName + "\"");
    Json paths = Json::array();
    for (GameObject* o : engine.AllObjects()) {
        if (!inactive && !o->IsActiveInHierarchy()) continue;
        // The filters given must hold together, and an empty one is skipped: name "Wheel" with tag
        // "Spare" leaves out a "Wheel" with another tag. When nothing matches, the answer is ok
        // with an empty list.
        if ((!name.empty() && o->name != name) || (!tag.empty() && o->tag != tag)) continue;
        if (type && !HasComponentOfType(*o, *type, subclasses)) continue;
        paths.push_back(o->Path());
    }
    return {{"ok", true}, {"paths", paths}};
}

Json Driver::Autoplay(const Json& cmd) {
    CommandReader a(cmd);
    // The stored level serves when none is given, and 0 stands for none chosen. The range in the
    // read below does not cover this fallback, so it is tested again further down.
    int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel, 0);
    std::string machine, input = "touch";
    AutoplayOptions options;
    ContentReader machineField = a.Optional("machine"), inputField = a.Optional("input");
    if (!a.Optional("level").Read(level, NumberRange::From(1, kLevelCount)) || !machineField.ReadName(machine) ||
        !a.Optional("finish").Read(options.finish) || !inputField.ReadName(input)) {
        return Fail(a.Error());
    }
    // "touch" is accepted without setting anything, which leaves the option at its default.
    if (input == "keys") options.input = PilotInput::Keys;
    else if (input == "pad") options.input = PilotInput::Pad;
    else if (input != "touch") {
        inputField.Fault("expected \"touch\", \"keys\" or \"pad\"");
        return Fail(a.Error());
    }
    // The free mode plays without a level.
    const bool freeMode = FreeModeScript::instance.Get() != nullptr;
    if (!freeMode && (level < 1 || level > kLevelCount)) {
        return Fail(fmt::format("autoplay needs a \"level\" from 1 to {}: none is chosen", kLevelCount));
    }
    // The plans are timed in frames of 1/60 s, as a level is played on the fixed step.
    if (std::abs(frameTime - kAutoplayFrameTime) > 1e-9f) {
        // Seventeen digits are enough for the printed double to be read back exactly, so sending
        // the command from this message gives the same float and passes the test.
        return Fail(fmt::format("autoplay plays frames of 1/60 s, as its plans are timed; this session's dt is {:g} s: "
                                "send {{\"cmd\":\"dt\",\"dt\":{:.17g}}} first",
                                frameTime, static_cast<double>(kAutoplayFrameTime)));
    }
    // An empty name leaves the choice of machine at the option's default.
    if (machine == "pro") options.machine = AutoplayMachine::Pro;
    else if (machine == "regular") options.machine = AutoplayMachine::Regular;
    else if (!machine.empty()) {
        machineField.Fault("expected \"regular\" or \"pro\"");
        return Fail(a.Error());
    }
    if (a.Has("steps")) {
        options.plan = cmd["steps"];
        if (!a.Has("finish")) options.finish = false;  // inline steps hand back to the script
    }
    return Stepping([&] {
        // The pilot runs its frames through this function, at the fixed frame time, and a false
        // result tells it to stop because a scene failed to load.
        options.frame = [&] {
            engine.Frame(kAutoplayFrameTime);
            return !*stepLoadError;
        };
        const AutoplayResult r = RunAutoplay(engine, level, options);
        // Losing is a failure only when the run was meant to finish: with finish true, a level
        // that ends unwon gives ok false and its result line as the error; with finish false the
        // same run is ok with "won" false.
        const bool ok = r.error.empty() && (!options.finish || r.won);
        Json answer = {{"ok", ok}, {"won", r.won}, {"ended", r.ended}, {"line", r.line}, {"secondsLeft", r.secondsLeft}};
        if (!ok) answer["error"] = r.error.empty() ? r.line : r.error;
        return answer;
    });
}

}  // namespace gb
