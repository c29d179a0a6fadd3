/*
 * Answers JSON questions from the page about the running game. A query is checked for shape, then
 * either answered here from the driving controls or, if its name is on a short list, passed to a
 * Driver built for that one call. The exported C function at the end wraps this for JavaScript.
 */
#include "web/WebQuery.hpp"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "app/Driver.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/SteeringWheel.hpp"
#include "engine/vehicle/TiltSteering.hpp"

namespace gb {
namespace {

// Names missing here are refused before a Driver is made, so a command added to the Driver stays
// closed to the page until it is listed.
constexpr std::array<std::string_view, 5> kReadingCommands = {"rect", "read", "field", "find", "get"};

Json Fail(std::string error) { return {{"ok", false}, {"error", std::move(error)}}; }

Json InputState(Engine& engine) {
    Json answer = {{"ok", true}, {"steering", Input::SteeringAxis()}, {"tilt", Input::TiltAxis()}};
    static const std::pair<const char*, DrivingButtonRole> kRoles[] = {{"throttle", DrivingButtonRole::Throttle},
                                                                      {"brake", DrivingButtonRole::Brake},
                                                                      {"left", DrivingButtonRole::Left},
                                                                      {"right", DrivingButtonRole::Right}};
    for (const auto& [name, role] : kRoles) {
        // A scene without this button reports it as not pressed.
        const DrivingButton* b = DrivingButton::Find(role);
        answer[name] = b && b->IsPressed();
    }
    bool wheelHeld = false, tiltShown = false;
    for (SteeringWheel* w : engine.FindObjectsOfType<SteeringWheel>()) wheelHeld = wheelHeld || w->IsHeld();
    for (TiltSteering* t : engine.FindObjectsOfType<TiltSteering>()) tiltShown = tiltShown || t->IsActiveAndEnabled();
    answer["wheelHeld"] = wheelHeld;
    answer["tiltScheme"] = tiltShown;
    return answer;
}

}  // namespace

std::string WebQuery::Answer(const std::string& line) {
    if (!Engine::HasCurrent()) return Fail("the game has not started").dump();
    Engine& engine = Engine::Current();
    // With exceptions off, bad JSON parses to a discarded value, which is not an object and so
    // gets the same answer as a wrong shape.
    Json cmd = Json::parse(line, nullptr, false);
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        return Fail("a query is an object with a \"cmd\" name").dump();
    }
    const std::string name = cmd["cmd"].get<std::string>();
    if (name == "input") return InputState(engine).dump();
    bool reading = false;
    for (std::string_view c : kReadingCommands) reading = reading || c == name;
    // The mere presence of "value" refuses a "field" query, even when it is null.
    if (!reading || (name == "field" && cmd.contains("value"))) return Fail("\"" + name + "\" is not a query").dump();
    Driver driver(engine);
    // Rectangles in the canvas's own pixels, as the window lays the interface out now.
    const UiLayout& layout = UiInput::Get().Layout();
    // Sent for each query because the Driver is new each time. Its reply is ignored, and the page
    // cannot send "size" itself.
    driver.Handle(Json{{"cmd", "size"}, {"width", layout.WindowWidth()}, {"height", layout.WindowHeight()}}.dump());
    Json answer = Json::parse(driver.Handle(line));
    // Where a touch meant for an element would land instead (a dialog over it).
    if (name == "rect" && answer.value("ok", false)) {
        // An element that is not found gives a null "coveredBy", just as an uncovered one does.
        GameObject* object = engine.Find(cmd.value("path", ""));
        const GameObject* cover = object ? UiInput::Get().CoveringObject(*object) : nullptr;
        answer["coveredBy"] = cover ? Json(cover->Path()) : Json(nullptr);
    }
    return answer.dump();
}

}  // namespace gb

// The static string keeps the returned pointer valid until the next call, which overwrites it, so
// the page must copy the text before asking again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_web_query(const char* line) {
    static std::string answer;
    answer = gb::WebQuery::Answer(line ? line : "");
    return answer.c_str();
}
