#include "app/Driver.hpp"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/Session.hpp"
#include "engine/core/Input.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/vehicle/DrivingButton.hpp"

namespace gb {
namespace {

Json Fail(std::string error) { return {{"ok", false}, {"error", std::move(error)}}; }
Json Ok() { return {{"ok", true}}; }

Json Vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

std::string Str(const Json& cmd, const char* key) {
    return cmd.contains(key) && cmd[key].is_string() ? cmd[key].get<std::string>() : std::string();
}

}  // namespace

std::string Driver::Handle(const std::string& line) {
    Json cmd;
    try {
        cmd = Json::parse(line);
    } catch (const Json::parse_error& e) {
        return Fail(std::string("not a JSON line: ") + e.what()).dump();
    }
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        return Fail("a command is an object with a \"cmd\" name").dump();
    }
    return Dispatch(cmd).dump();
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
    const std::string name = cmd["cmd"].get<std::string>();
    if (name == "quit") {
        quit = true;
        return Ok();
    }
    if (name == "load") {
        const std::string scene = Str(cmd, "scene");
        if (scene.empty()) return Fail("load needs a \"scene\" name");
        if (auto err = engine.LoadSceneNow(scene)) return Fail(*err);
        return Ok();
    }
    if (name == "level") {
        if (!cmd.contains("level") || !cmd["level"].is_number_integer()) return Fail("level needs a \"level\" number");
        const int level = cmd["level"].get<int>();
        if (level < 1 || level > kLevelCount) return Fail("levels are numbered 1 to " + std::to_string(kLevelCount));
        if (auto err = StartLevel(engine, level)) return Fail(*err);
        return Ok();
    }
    if (name == "dt") {
        if (!cmd.contains("dt") || !cmd["dt"].is_number() || cmd["dt"].get<float>() <= 0.0f) {
            return Fail("dt needs a positive \"dt\" in seconds");
        }
        frameTime = cmd["dt"].get<float>();
        return Ok();
    }
    if (name == "frames" || name == "seconds") {
        int n = 0;
        if (name == "frames") {
            if (!cmd.contains("n") || !cmd["n"].is_number_integer() || cmd["n"].get<int>() < 0) {
                return Fail("frames needs a whole number \"n\"");
            }
            n = cmd["n"].get<int>();
        } else {
            if (!cmd.contains("s") || !cmd["s"].is_number() || cmd["s"].get<double>() < 0) {
                return Fail("seconds needs a number \"s\"");
            }
            n = static_cast<int>(std::lround(cmd["s"].get<double>() / frameTime));
        }
        std::optional<std::string> loadError;
        auto previous = engine.onLoadError;
        engine.onLoadError = [&](const std::string& e) { loadError = e; };
        for (int i = 0; i < n && !loadError; ++i) engine.Frame(frameTime);
        engine.onLoadError = previous;
        if (loadError) return Fail(*loadError);
        return {{"ok", true}, {"frame", engine.GetTime().frameCount}, {"time", engine.GetTime().time}};
    }
    if (name == "set") {
        const std::string key = Str(cmd, "key");
        if (key.empty()) return Fail("set needs a \"key\"");
        if (cmd.contains("int") && cmd["int"].is_number_integer()) {
            PlayerPrefs::SetInt(key, cmd["int"].get<int>());
        } else if (cmd.contains("float") && cmd["float"].is_number()) {
            PlayerPrefs::SetFloat(key, cmd["float"].get<float>());
        } else if (cmd.contains("string") && cmd["string"].is_string()) {
            PlayerPrefs::SetString(key, cmd["string"].get<std::string>());
        } else {
            return Fail("set needs one of \"int\", \"float\" or \"string\"");
        }
        return Ok();
    }
    if (name == "get") {
        const std::string key = Str(cmd, "key");
        const std::string type = cmd.value("type", std::string("int"));
        if (key.empty()) return Fail("get needs a \"key\"");
        const Json def = cmd.value("default", Json());
        if (type == "int") return {{"ok", true}, {"value", PlayerPrefs::GetInt(key, def.is_number_integer() ? def.get<int>() : 0)}};
        if (type == "float") return {{"ok", true}, {"value", PlayerPrefs::GetFloat(key, def.is_number() ? def.get<float>() : 0.0f)}};
        if (type == "string") return {{"ok", true}, {"value", PlayerPrefs::GetString(key, def.is_string() ? def.get<std::string>() : "")}};
        return Fail("get \"type\" is int, float or string");
    }
    if (name == "key") {
        const Key key = Input::KeyFromName(Str(cmd, "key"));
        if (key == Key::Count) return Fail("unknown key \"" + Str(cmd, "key") + "\"");
        Input::SetKey(key, cmd.value("down", true));
        return Ok();
    }
    if (name == "hold") {
        const std::string button = Str(cmd, "button");
        DrivingButtonRole role;
        if (button == "throttle") role = DrivingButtonRole::Throttle;
        else if (button == "brake") role = DrivingButtonRole::Brake;
        else if (button == "left") role = DrivingButtonRole::Left;
        else if (button == "right") role = DrivingButtonRole::Right;
        else return Fail("hold \"button\" is throttle, brake, left or right");
        DrivingButton* b = DrivingButton::Find(role);
        if (!b) return Fail("no active " + button + " button in the scene");
        b->SetPressed(cmd.value("down", true));
        return Ok();
    }

    // Commands on one object by path.
    static const char* kPathCommands[] = {"find", "read", "press", "slider", "field"};
    if (std::find(std::begin(kPathCommands), std::end(kPathCommands), name) == std::end(kPathCommands)) {
        return Fail("unknown command \"" + name + "\"");
    }
    const std::string path = Str(cmd, "path");
    if (name == "find") {
        Json paths = Json::array();
        if (cmd.contains("tag")) {
            for (GameObject* o : engine.FindGameObjectsWithTag(Str(cmd, "tag"))) paths.push_back(o->Path());
        } else if (cmd.contains("type")) {
            const TypeInfo* type = TypeRegistry::Get().Find(Str(cmd, "type"));
            if (!type) return Fail("unknown component type \"" + Str(cmd, "type") + "\"");
            for (GameObject* o : engine.AllObjects()) {
                for (const auto& c : o->Components()) {
                    if (c->Type().IsA(*type) && o->IsActiveInHierarchy()) {
                        paths.push_back(o->Path());
                        break;
                    }
                }
            }
        } else {
            return Fail("find needs a \"tag\" or a \"type\"");
        }
        return {{"ok", true}, {"paths", paths}};
    }
    if (path.empty()) return Fail(name + " needs a \"path\"");
    GameObject* object = engine.Find(path);
    if (!object && name != "read") return Fail("no object at " + path);

    if (name == "read") {
        if (!object) return {{"ok", true}, {"exists", false}};
        const Transform& t = object->GetTransform();
        Json r = {{"ok", true},          {"exists", true},          {"active", object->IsActiveInHierarchy()},
                  {"activeSelf", object->IsActiveSelf()}, {"tag", object->tag}, {"layer", object->layer},
                  {"position", Vec(t.Position())}, {"rotation", Vec(t.EulerAngles())}, {"scale", Vec(t.LossyScale())}};
        Json types = Json::array();
        for (const auto& c : object->Components()) types.push_back(c->Type().name);
        r["components"] = types;
        if (auto* text = object->GetComponent<Text>()) r["text"] = text->GetText();
        if (auto* image = object->GetComponent<Image>()) r["fill"] = image->FillAmount();
        if (auto* slider = object->GetComponent<Slider>()) r["value"] = slider->Value();
        if (auto* button = object->GetComponent<Button>()) r["interactable"] = button->interactable;
        return r;
    }
    if (name == "press") {
        auto* button = object->GetComponent<Button>();
        if (!button) return Fail(path + " is not a button");
        if (!button->Press()) return Fail(path + " did not respond (hidden, disabled or not interactable)");
        return Ok();
    }
    if (name == "slider") {
        auto* slider = object->GetComponent<Slider>();
        if (!slider) return Fail(path + " is not a slider");
        if (!cmd.contains("value") || !cmd["value"].is_number()) return Fail("slider needs a \"value\"");
        slider->SetValue(cmd["value"].get<float>());
        return {{"ok", true}, {"value", slider->Value()}};
    }
    if (name == "field") {
        const std::string type = Str(cmd, "component");
        const std::string field = Str(cmd, "field");
        for (const auto& c : object->Components()) {
            if (c->Type().name != type) continue;
            const FieldInfo* f = c->Type().FindField(field);
            if (!f) return Fail(type + " has no field \"" + field + "\"");
            return {{"ok", true}, {"value", f->write(*c)}};
        }
        return Fail(path + " has no " + type);
    }
    return Fail("unknown command \"" + name + "\"");
}

}  // namespace gb
