#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// One wheel of a driven vehicle, as the vehicle's content sets it:
/// {"wheel": "/Truck/Body/WheelFL", "front": true, "steered": true, "driven": true, "radius": 0.5}.
/// The wheel object (a descendant of the vehicle, without a collider) marks where the wheel's
/// centre rests and is turned and spun to show the wheel.
struct VehicleWheel {
    Ref<GameObject> wheel;
    bool front = false;    ///< a front wheel; a steered wheel that is not in front turns the other way
    bool steered = false;  ///< turned by the steering
    bool driven = true;    ///< pushed by the engine
    float radius = 0.0f;   ///< world units; 0: half the wheel object's larger world scale of y and z

    bool operator==(const VehicleWheel&) const = default;
};

template <>
struct FieldTraits<VehicleWheel> {
    static std::string Name() { return "wheel"; }
    static bool Read(const Json& j, VehicleWheel& v, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) return err = "expected a wheel {\"wheel\", \"front\", \"steered\"}, found " + detail::JsonTypeName(j), false;
        VehicleWheel w;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool ok = true;
            std::string e;
            if (key == "wheel") ok = FieldTraits<Ref<GameObject>>::Read(*it, w.wheel, ctx, e);
            else if (key == "front") ok = FieldTraits<bool>::Read(*it, w.front, ctx, e);
            else if (key == "steered") ok = FieldTraits<bool>::Read(*it, w.steered, ctx, e);
            else if (key == "driven") ok = FieldTraits<bool>::Read(*it, w.driven, ctx, e);
            else if (key == "radius") ok = FieldTraits<float>::Read(*it, w.radius, ctx, e);
            else return err = "/" + key + ": unknown key \"" + key + "\" in a wheel", false;
            if (!ok) return err = "/" + key + ": " + e, false;
        }
        v = w;
        return true;
    }
    static Json Write(const VehicleWheel& v) {
        return {{"wheel", FieldTraits<Ref<GameObject>>::Write(v.wheel)}, {"front", v.front}, {"steered", v.steered},
                {"driven", v.driven}, {"radius", v.radius}};
    }
    static void Remap(VehicleWheel& v, const CopyMap& map) { FieldTraits<Ref<GameObject>>::Remap(v.wheel, map); }
};

}  // namespace gb
