#include "app/Driver.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/Session.hpp"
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

/// Reads the keys of one command. Each reader returns false on a missing or wrong key and
/// leaves the answer in `error`, naming the command, the key and what it must be.
class Args {
public:
    Args(const Json& cmd) : cmd(cmd), name(cmd["cmd"].get<std::string>()) {}

    const std::string& Error() const { return error; }
    bool Has(const char* key) const { return cmd.contains(key); }

    bool String(const char* key, std::string& out, bool required = true) {
        if (!Has(key)) return !required || Missing(key, "a string");
        if (!cmd[key].is_string() || cmd[key].get<std::string>().empty()) return Wrong(key, "a non-empty string");
        out = cmd[key].get<std::string>();
        return true;
    }
    /// Optional; `out` keeps its default when the key is absent.
    bool Bool(const char* key, bool& out) {
        if (!Has(key)) return true;
        if (!cmd[key].is_boolean()) return Wrong(key, "true or false");
        out = cmd[key].get<bool>();
        return true;
    }
    bool Int(const char* key, int64_t lo, int64_t hi, int64_t& out, bool required = true) {
        if (!Has(key)) return !required || Missing(key, "a whole number");
        const Json& v = cmd[key];
        const std::string range = fmt::format("a whole number from {} to {}", lo, hi);
        // Compared as a double first, so that a number beyond 64 bits cannot wrap into range.
        if (!v.is_number_integer() || v.get<double>() < static_cast<double>(lo) || v.get<double>() > static_cast<double>(hi)) {
            return Wrong(key, range);
        }
        out = v.get<int64_t>();
        return true;
    }
    bool Number(const char* key, double lo, double hi, double& out, bool required = true) {
        if (!Has(key)) return !required || Missing(key, "a number");
        const Json& v = cmd[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
            return Wrong(key, fmt::format("a number from {:g} to {:g}", lo, hi));
        }
        out = v.get<double>();
        return true;
    }

private:
    bool Missing(const char* key, const char* what) {
        error = fmt::format("{} needs \"{}\" ({})", name, key, what);
        return false;
    }
    bool Wrong(const char* key, const std::string& what) {
        error = fmt::format("{} \"{}\" must be {}", name, key, what);
        return false;
    }

    const Json& cmd;
    std::string name;
    std::string error;
};

/// Resolves the object paths of a field write against the running scenes.
class SceneContext final : public LoadContext {
public:
    explicit SceneContext(Engine& engine) : engine(engine) {}
    GameObject* ResolvePath(std::string_view path, std::string& error) override {
        if (GameObject* o = engine.Find(path)) return o;
        error = "no object at " + std::string(path);
        return nullptr;
    }
    bool HasPrefab(std::string_view name) const override {
        std::error_code ec;
        return std::filesystem::is_regular_file(engine.Content().PrefabPath(name), ec);
    }

private:
    Engine& engine;
};

/// The first component of `object` that is a `type`.
Component* ComponentOf(GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.Components()) {
        if (c->Type().IsA(type)) return c.get();
    }
    return nullptr;
}

/// Whether `object` has a component of exactly `type`, or with `subclasses` of a type derived from it.
bool HasComponentOfType(GameObject& object, const TypeInfo& type, bool subclasses) {
    if (subclasses) return ComponentOf(object, type) != nullptr;
    for (const auto& c : object.Components()) {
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
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string Driver::Handle(const std::string& line) {
    if (NestsTooDeep(line)) return Dump(Fail(fmt::format("a command nests lists and objects at most {} deep", kMaxDepth)));
    Json cmd;
    try {
        cmd = Json::parse(line);
    } catch (const Json::exception& e) {
        // Not JSON, not UTF-8, or a number beyond any double (1e400).
        return Dump(Fail(std::string("not a JSON line: ") + e.what()));
    }
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        return Dump(Fail("a command is an object with a \"cmd\" name"));
    }
    try {
        return Dump(Dispatch(cmd));
    } catch (const Json::exception& e) {
        return Dump(Fail(cmd["cmd"].get<std::string>() + ": " + e.what()));
    } catch (const std::exception& e) {
        // A command that fails in a way nothing above foresaw is still one bad line: it is
        // answered, and the session goes on.
        return Dump(Fail(cmd["cmd"].get<std::string>() + " failed: " + e.what()));
    }
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n' << std::flush;
    }
    return 0;
}

Json Driver::Dispatch(const Json& cmd) {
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

Json Driver::QuitCommand(const Json&) {
    quit = true;
    return Ok();
}

Json Driver::Load(const Json& cmd) {
    Args a(cmd);
    std::string scene;
    if (!a.String("scene", scene)) return Fail(a.Error());
    if (auto err = engine.LoadSceneNow(scene)) return Fail(*err);
    return Ok();
}

Json Driver::Level(const Json& cmd) {
    Args a(cmd);
    int64_t level = 0;
    if (!a.Int("level", 1, kLevelCount, level)) return Fail(a.Error());
    if (auto err = StartLevel(engine, static_cast<int>(level))) return Fail(*err);
    return Ok();
}

Json Driver::Dt(const Json& cmd) {
    Args a(cmd);
    double dt = 0.0;
    if (!a.Number("dt", 1e-6, 1.0, dt)) return Fail(a.Error());
    frameTime = static_cast<float>(dt);
    return Ok();
}

Json Driver::Frames(const Json& cmd) {
    Args a(cmd);
    int64_t n = 0;
    if (!a.Int("n", 0, kMaxFrames, n)) return Fail(a.Error());
    return Step(n);
}

Json Driver::Seconds(const Json& cmd) {
    Args a(cmd);
    double s = 0.0;
    const double most = static_cast<double>(kMaxFrames) * frameTime;
    if (!a.Number("s", 0.0, most, s)) {
        return Fail(fmt::format("{} ({} frames of {:g} s)", a.Error(), kMaxFrames, frameTime));
    }
    return Step(std::min<int64_t>(std::llround(s / frameTime), kMaxFrames));
}

Json Driver::Stepping(const std::function<Json()>& steps) {
    std::optional<std::string> loadError;
    auto previous = engine.onLoadError;
    engine.onLoadError = [&](const std::string& e) { loadError = e; };
    stepLoadError = &loadError;
    const double before = engine.GetTime().time;
    Json answer = steps();
    stepLoadError = nullptr;
    engine.onLoadError = previous;
    if (loadError) return Fail(*loadError);
    answer["frame"] = engine.GetTime().frameCount;
    answer["time"] = engine.GetTime().time;
    answer["elapsed"] = engine.GetTime().time - before;
    return answer;
}

Json Driver::Step(int64_t n) {
    return Stepping([&] {
        for (int64_t i = 0; i < n && !*stepLoadError; ++i) engine.Frame(frameTime);
        return Ok();
    });
}

Json Driver::Set(const Json& cmd) {
    Args a(cmd);
    std::string key;
    if (!a.String("key", key)) return Fail(a.Error());
    const int given = a.Has("int") + a.Has("float") + a.Has("string");
    if (given != 1) return Fail("set needs exactly one of \"int\", \"float\" and \"string\"");
    SettingsStore& store = PlayerPrefs::Store();
    bool saved = false;
    if (a.Has("int")) {
        int64_t v = 0;
        if (!a.Int("int", INT32_MIN, INT32_MAX, v)) return Fail(a.Error());
        saved = store.SetInt(key, static_cast<int>(v));
    } else if (a.Has("float")) {
        double v = 0.0;
        if (!a.Number("float", -FLT_MAX, FLT_MAX, v)) return Fail(a.Error());
        saved = store.SetFloat(key, static_cast<float>(v));
    } else {
        std::string v;
        if (!cmd["string"].is_string()) return Fail("set \"string\" must be a string");
        v = cmd["string"].get<std::string>();
        saved = store.SetString(key, v);
    }
    if (!saved) return Fail("set \"" + key + "\" was not saved: " + store.LastError());
    return Ok();
}

Json Driver::Get(const Json& cmd) {
    Args a(cmd);
    std::string key, type = "int";
    if (!a.String("key", key) || !a.String("type", type, false)) return Fail(a.Error());
    // Another game or driver on the same data folder may have written it since.
    PlayerPrefs::Refresh(key);
    if (type == "int") {
        int64_t def = 0;
        if (!a.Int("default", INT32_MIN, INT32_MAX, def, false)) return Fail(a.Error());
        return {{"ok", true}, {"value", PlayerPrefs::GetInt(key, static_cast<int>(def))}};
    }
    if (type == "float") {
        double def = 0.0;
        if (!a.Number("default", -FLT_MAX, FLT_MAX, def, false)) return Fail(a.Error());
        return {{"ok", true}, {"value", PlayerPrefs::GetFloat(key, static_cast<float>(def))}};
    }
    if (type == "string") {
        if (a.Has("default") && !cmd["default"].is_string()) return Fail("get \"default\" must be a string");
        return {{"ok", true}, {"value", PlayerPrefs::GetString(key, a.Has("default") ? cmd["default"].get<std::string>() : "")}};
    }
    return Fail("get \"type\" must be \"int\", \"float\" or \"string\"");
}

Json Driver::KeyCommand(const Json& cmd) {
    Args a(cmd);
    std::string name;
    bool down = true;
    if (!a.String("key", name) || !a.Bool("down", down)) return Fail(a.Error());
    const Key key = Input::KeyFromName(name);
    if (key == Key::Count) return Fail("unknown key \"" + name + "\"");
    Input::SetKey(key, down);
    if (down) Input::SetLastDevice(Input::Device::Keyboard);
    return Ok();
}

Json Driver::SizeCommand(const Json& cmd) {
    Args a(cmd);
    int64_t width = 0, height = 0;
    if (!a.Int("width", 16, 16384, width) || !a.Int("height", 16, 16384, height)) return Fail(a.Error());
    screenWidth = int(width);
    screenHeight = int(height);
    UiInput::Get().SetWindowSize(screenWidth, screenHeight);
    return {{"ok", true}, {"width", screenWidth}, {"height", screenHeight}};
}

Json Driver::RectCommand(const Json& cmd) {
    Args a(cmd);
    std::string path;
    if (!a.String("path", path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    const bool element = object->GetComponent<RectTransform>() != nullptr;
    const std::optional<UiRect> r = ScreenRect::Of(*object, screenWidth, screenHeight);
    Json answer = {{"ok", true}, {"kind", element ? "element" : "object"}, {"active", object->IsActiveInHierarchy()},
                   {"width", screenWidth}, {"height", screenHeight}};
    if (!r) {
        answer["onScreen"] = false;
        return answer;
    }
    answer["rect"] = {r->x, r->y, r->w, r->h};
    answer["onScreen"] = ScreenRect::ClipToScreen(*r, screenWidth, screenHeight).w > 0.0f &&
                         ScreenRect::ClipToScreen(*r, screenWidth, screenHeight).h > 0.0f;
    return answer;
}

Json Driver::PadCommand(const Json& cmd) {
    Args a(cmd);
    std::string name;
    if (a.Has("axis")) {
        double value = 0.0;
        if (!a.String("axis", name) || !a.Number("value", -1.0, 1.0, value)) return Fail(a.Error());
        int n = 0;
        const std::string_view* axes = Input::PadAxisNames(n);
        if (std::find(axes, axes + n, name) == axes + n) return Fail("unknown pad axis \"" + name + "\"");
        Input::SetPadAxis(name, float(value));
    } else {
        bool down = true;
        if (!a.String("button", name) || !a.Bool("down", down)) return Fail(a.Error());
        int n = 0;
        const std::string_view* buttons = Input::PadButtonNames(n);
        if (std::find(buttons, buttons + n, name) == buttons + n) return Fail("unknown pad button \"" + name + "\"");
        Input::SetPadButton(name, down);
    }
    Input::SetLastDevice(Input::Device::Pad);
    return Ok();
}

Json Driver::Hold(const Json& cmd) {
    static const std::pair<std::string_view, DrivingButtonRole> kRoles[] = {
        {"throttle", DrivingButtonRole::Throttle}, {"brake", DrivingButtonRole::Brake},
        {"left", DrivingButtonRole::Left}, {"right", DrivingButtonRole::Right}};
    Args a(cmd);
    std::string button;
    bool down = true;
    if (!a.String("button", button) || !a.Bool("down", down)) return Fail(a.Error());
    const auto it = std::find_if(std::begin(kRoles), std::end(kRoles), [&](const auto& r) { return r.first == button; });
    if (it == std::end(kRoles)) return Fail("hold \"button\" is throttle, brake, left or right");
    DrivingButton* b = DrivingButton::Find(it->second);
    if (!b) return Fail("no active " + button + " button in the scene");
    b->SetPressed(down);
    return Ok();
}

Json Driver::Read(const Json& cmd) {
    Args a(cmd);
    std::string path;
    if (!a.String("path", path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return {{"ok", true}, {"exists", false}};
    const Transform& t = object->GetTransform();
    Json r = {{"ok", true},          {"exists", true},          {"active", object->IsActiveInHierarchy()},
              {"activeSelf", object->IsActiveSelf()}, {"tag", object->tag}, {"layer", object->layer},
              {"position", Vec(t.Position())}, {"rotation", Vec(t.EulerAngles())}, {"scale", Vec(t.LossyScale())}};
    Json types = Json::array();
    for (const auto& c : object->Components()) types.push_back(c->Type().name);
    r["components"] = types;
    if (auto* text = object->GetComponent<Text>()) r["text"] = text->GetText();
    if (auto* image = object->GetComponent<Image>()) r["fill"] = image->GetFillAmount();
    if (auto* slider = object->GetComponent<Slider>()) r["value"] = slider->GetValue();
    if (auto* button = object->GetComponent<Button>()) r["interactable"] = button->interactable;
    return r;
}

Json Driver::Press(const Json& cmd) {
    Args a(cmd);
    std::string path;
    if (!a.String("path", path)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    auto* button = object->GetComponent<Button>();
    if (!button) return Fail(path + " is not a button");
    // A player's touch cannot reach a button that another panel lies over (a video playing, a
    // dialog): the press is refused as the touch would be.
    if (const GameObject* cover = button->IsUsable() ? UiInput::Get().CoveringObject(*object) : nullptr) {
        return Fail(path + " is covered by " + cover->Path());
    }
    if (!button->Press()) return Fail(path + " did not respond (hidden, disabled or not interactable)");
    return Ok();
}

Json Driver::MoveSlider(const Json& cmd) {
    Args a(cmd);
    std::string path;
    double value = 0.0;
    if (!a.String("path", path) || !a.Number("value", -FLT_MAX, FLT_MAX, value)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    auto* slider = object->GetComponent<Slider>();
    if (!slider) return Fail(path + " is not a slider");
    slider->SetValue(static_cast<float>(value));
    return {{"ok", true}, {"value", slider->GetValue()}};
}

Json Driver::Field(const Json& cmd) {
    Args a(cmd);
    std::string path, typeName, fieldName;
    if (!a.String("path", path, false) || !a.String("component", typeName) || !a.String("field", fieldName)) return Fail(a.Error());
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return Fail("unknown component type \"" + typeName + "\"");
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (path.empty()) {
        // No object: only a class-wide field answers.
        field = type->FindClassField(fieldName);
        if (!field) {
            return Fail(type->FindField(fieldName) ? typeName + "." + fieldName + " belongs to each object: give a \"path\""
                                                   : typeName + " has no class-wide field \"" + fieldName + "\"");
        }
    } else {
        GameObject* object = engine.Find(path);
        if (!object) return Fail("no object at " + path);
        component = ComponentOf(*object, *type);
        if (!component) return Fail(path + " has no " + typeName);
        field = component->Type().FindField(fieldName);
        if (!field) field = component->Type().FindClassField(fieldName);
        if (!field) return Fail(typeName + " has no field \"" + fieldName + "\"");
    }
    const auto value = [&] { return field->writeClass ? field->writeClass() : field->write(*component); };
    if (a.Has("value")) {
        SceneContext context(engine);
        std::string err;
        const bool written = field->readClass ? field->readClass(cmd["value"], context, err)
                                              : field->read(*component, cmd["value"], context, err);
        if (!written) return Fail(typeName + "." + fieldName + " not written: " + err);
    }
    return {{"ok", true}, {"value", value()}};
}

Json Driver::Call(const Json& cmd) {
    Args a(cmd);
    std::string path, typeName, method;
    if (!a.String("path", path) || !a.String("component", typeName, false) || !a.String("method", method)) return Fail(a.Error());
    GameObject* object = engine.Find(path);
    if (!object) return Fail("no object at " + path);
    Component* component = nullptr;
    if (!typeName.empty()) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) return Fail("unknown component type \"" + typeName + "\"");
        component = ComponentOf(*object, *type);
        if (!component) return Fail(path + " has no " + typeName);
    } else {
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
    if (!m) return Fail(component->Type().name + " has no method \"" + method + "\"");
    MethodArg arg;
    const bool given = a.Has("arg");
    const Json& v = given ? cmd["arg"] : cmd;
    switch (m->arg) {
        case ArgKind::None:
            if (given) return Fail(name + " takes no argument");
            break;
        case ArgKind::Int: {
            int64_t n = 0;
            if (!a.Int("arg", INT32_MIN, INT32_MAX, n)) return Fail(name + " takes an int: " + a.Error());
            arg = static_cast<int>(n);
            break;
        }
        case ArgKind::Float: {
            double x = 0.0;
            if (!a.Number("arg", -FLT_MAX, FLT_MAX, x)) return Fail(name + " takes a float: " + a.Error());
            arg = static_cast<float>(x);
            break;
        }
        case ArgKind::Bool:
            if (!given || !v.is_boolean()) return Fail(name + " takes true or false as \"arg\"");
            arg = v.get<bool>();
            break;
        case ArgKind::String:
            if (!given || !v.is_string()) return Fail(name + " takes a string as \"arg\"");
            arg = v.get<std::string>();
            break;
        case ArgKind::Object:
            if (given && !v.is_null()) {
                if (!v.is_string()) return Fail(name + " takes an object path as \"arg\"");
                GameObject* target = engine.Find(v.get<std::string>());
                if (!target) return Fail("no object at " + v.get<std::string>());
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
    Args a(cmd);
    std::string name, tag, typeName;
    bool inactive = false, subclasses = false;
    if (!a.String("name", name, false) || !a.String("tag", tag, false) || !a.String("type", typeName, false) ||
        !a.Bool("inactive", inactive) || !a.Bool("subclasses", subclasses)) {
        return Fail(a.Error());
    }
    if (name.empty() && tag.empty() && typeName.empty()) return Fail("find needs a \"name\", a \"tag\" or a \"type\"");
    const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Get().Find(typeName);
    if (!typeName.empty() && !type) return Fail("unknown component type \"" + typeName + "\"");
    Json paths = Json::array();
    for (GameObject* o : engine.AllObjects()) {
        if (!inactive && !o->IsActiveInHierarchy()) continue;
        if ((!name.empty() && o->name != name) || (!tag.empty() && o->tag != tag)) continue;
        if (type && !HasComponentOfType(*o, *type, subclasses)) continue;
        paths.push_back(o->Path());
    }
    return {{"ok", true}, {"paths", paths}};
}

Json Driver::Autoplay(const Json& cmd) {
    Args a(cmd);
    int64_t level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel, 0);
    std::string machine, input = "touch";
    AutoplayOptions options;
    if (!a.Int("level", 1, kLevelCount, level, false) || !a.String("machine", machine, false) || !a.Bool("finish", options.finish) ||
        !a.String("input", input, false)) {
        return Fail(a.Error());
    }
    if (input == "keys") options.input = PilotInput::Keys;
    else if (input == "pad") options.input = PilotInput::Pad;
    else if (input != "touch") return Fail("autoplay \"input\" must be \"touch\", \"keys\" or \"pad\"");
    // The free mode plays without a level.
    const bool freeMode = FreeModeScript::instance.Get() != nullptr;
    if (!freeMode && (level < 1 || level > kLevelCount)) {
        return Fail(fmt::format("autoplay needs a \"level\" from 1 to {}: none is chosen", kLevelCount));
    }
    // The plans are timed in frames of 1/60 s, as a level is played on the fixed step.
    if (std::abs(frameTime - kAutoplayFrameTime) > 1e-9f) {
        return Fail(fmt::format("autoplay plays frames of 1/60 s, as its plans are timed; this session's dt is {:g} s: "
                                "send {{\"cmd\":\"dt\",\"dt\":{:.17g}}} first",
                                frameTime, static_cast<double>(kAutoplayFrameTime)));
    }
    if (machine == "pro") options.machine = AutoplayMachine::Pro;
    else if (machine == "regular") options.machine = AutoplayMachine::Regular;
    else if (!machine.empty()) return Fail("autoplay \"machine\" must be \"regular\" or \"pro\"");
    if (a.Has("steps")) {
        options.plan = cmd["steps"];
        if (!a.Has("finish")) options.finish = false;  // inline steps hand back to the script
    }
    return Stepping([&] {
        options.frame = [&] {
            engine.Frame(kAutoplayFrameTime);
            return !*stepLoadError;
        };
        const AutoplayResult r = RunAutoplay(engine, static_cast<int>(level), options);
        const bool ok = r.error.empty() && (!options.finish || r.won);
        Json answer = {{"ok", ok}, {"won", r.won}, {"ended", r.ended}, {"line", r.line}, {"secondsLeft", r.secondsLeft}};
        if (!ok) answer["error"] = r.error.empty() ? r.line : r.error;
        return answer;
    });
}

}  // namespace gb
