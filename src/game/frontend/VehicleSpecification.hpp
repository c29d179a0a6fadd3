/*
 * Holds three machine figures as floats and tells the content loader how to turn them into a JSON
 * object and back.
 */
#pragma once

#include <string>

#include "engine/core/Reflection.hpp"

namespace gb {

/// The performance figures of one garage machine, 0..100. Only Acceleration is shown.
struct VehicleSpecification {
    float Acceleration = 0.0f;
    float Handling = 0.0f;
    float Power = 0.0f;
    bool operator==(const VehicleSpecification&) const = default;
};

/// A record in a content file: {"Acceleration": 70, "Handling": 55, "Power": 60}.
template <>
struct FieldTraits<VehicleSpecification> {
    static std::string Name() { return "machine performance record"; }
    // Parses into a local copy and assigns it to v only after the last key, so a failed read
    // leaves v as it was. Keys that are absent keep 0: {"Power": 60} gives 0, 0 and 60.
    static bool Read(const Json& j, VehicleSpecification& v, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) return err = "expected an object, found " + detail::JsonTypeName(j), false;
        VehicleSpecification out;
        for (const auto& [key, value] : j.items()) {
            float* field = key == "Acceleration" ? &out.Acceleration
                           : key == "Handling"   ? &out.Handling
                           : key == "Power"      ? &out.Power
                                                 : nullptr;
            if (!field) return err = "unknown key \"" + key + "\" (expected Acceleration, Handling or Power)", false;
            // The nested message gets the key put in front, so a bad Handling value reports
            // "/Handling: " followed by the float reader's own text.
            if (!FieldTraits<float>::Read(value, *field, ctx, err)) return err = "/" + key + ": " + err, false;
        }
        v = out;
        return true;
    }
    static Json Write(const VehicleSpecification& v) {
        return Json{{"Acceleration", v.Acceleration}, {"Handling", v.Handling}, {"Power", v.Power}};
    }
    // The record holds plain numbers and no object references, so copying needs no remapping.
    static void Remap(VehicleSpecification&, const CopyMap&) {}
};

}  // namespace gb
