/*
 * Walks a parsed JSON document through small cursors and reads typed values out of it, gathering
 * problems in one list the caller owns. Optional, Required and Item make child cursors that share
 * that list and carry the path so far; a missing field yields a cursor on a shared null, so a
 * chain of lookups goes on and the fault is raised at the read. Scalar and string reads test
 * absence, then type, then range, and write the caller's variable last. RejectUnused relies on the
 * names Optional and Required noted, so it comes after them. Document and list must outlive the
 * cursors.
 */
#include "engine/core/ContentReader.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace gb {
// Each character is looked at once, so the "~" of an escape just written is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string EscapePointerKey(std::string_view key) {
    std::string out;
    for (const char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Whole bounds avoid the exponent form: 1000000 reads "1000000" with `whole` and "1e+06" without.
// An infinite bound is left out of the text, and ReadNumber takes the empty result as "no range to
// mention".
std::string NumberRange::Describe(bool whole) const {
    const auto number = [&](double x) { return whole ? fmt::format("{:.0f}", x) : fmt::format("{:g}", x); };
    const bool hasMin = std::isfinite(min), hasMax = std::isfinite(max);
    if (hasMin && hasMax) {
        return minExcluded ? "above " + number(min) + " and at most " + number(max)
                           : "from " + number(min) + " to " + number(max);
    }
    if (hasMin) return minExcluded ? "above " + number(min) : "of " + number(min) + " or more";
    if (hasMax) return "of " + number(max) + " or less";
    return "";
}

// The starting cursor counts as present and has no key or parent. The size of the fault list is
// noted here so that Ok can tell whether it has grown since.
ContentReader::ContentReader(const Json& value, std::string source, std::vector<std::string>& faults, std::string pointer)
    : value(value), source(std::move(source)), faults(faults), pointer(std::move(pointer)), faultsBefore(faults.size()) {}

ContentReader::ContentReader(const ContentReader& parent, const Json& value, std::string pointer, std::string key,
                             bool present, bool required)
    : value(value),
      source(parent.source),
      faults(parent.faults),
      pointer(std::move(pointer)),
      parentPointer(parent.Pointer()),
      key(std::move(key)),
      present(present),
      required(required),
      faultsBefore(parent.faults.size()) {}

// Cursors hold their value by reference, so an absent field needs a null that outlives them all.
// Being neither object nor list, it makes any lookup below it absent too.
const Json& ContentReader::Absent() {
    static const Json none;
    return none;
}

ContentReader ContentReader::Optional(std::string_view name) {
    // Noted before the lookup, so a name counts as asked for whether or not the file has it.
    used.emplace_back(name);
    const std::string at = pointer + "/" + EscapePointerKey(name);
    if (value.is_object()) {
        if (const auto it = value.find(name); it != value.end()) return ContentReader(*this, *it, at, std::string(name), true, false);
    }
    return ContentReader(*this, Absent(), at, std::string(name), false, false);
}

ContentReader ContentReader::Required(std::string_view name) {
    ContentReader field = Optional(name);
    // Nothing is reported yet: the flag only decides what a later read of an absent field answers.
    field.required = true;
    return field;
}

// An index past the end gives an absent cursor that is not required, so reading it keeps the
// caller's value and answers true; loops should be bounded by Size.
ContentReader ContentReader::Item(size_t index) const {
    const std::string at = pointer + "/" + std::to_string(index);
    if (value.is_array() && index < value.size()) return ContentReader(*this, value[index], at, "", true, false);
    return ContentReader(*this, Absent(), at, "", false, false);
}

bool ContentReader::Has(std::string_view name) const { return value.is_object() && value.contains(name); }

int ContentReader::Count(std::initializer_list<std::string_view> keys) const {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(), [&](std::string_view k) { return Has(k); }));
}

bool ContentReader::Read(bool& out) {
    if (!present) return !required || Missing("true or false");
    if (!value.is_boolean()) return Wrong("true or false");
    out = value.get<bool>();
    return true;
}

// Shared by the four number reads. The range wording is built first because both the missing and
// the wrong-type fault quote it, as in "a number from 0 to 1".
template <class T>
bool ContentReader::ReadNumber(T& out, const Range& range, bool whole, const char* noun) {
    // The type's own bounds hold whatever the caller allows: a whole number beyond 32 bits must
    // not wrap into range, nor a double beyond the float range turn into infinity.
    const std::string asked = range.Describe(whole);
    const std::string what = asked.empty() ? noun : noun + (" " + asked);
    if (!present) return !required || Missing(what);
    if (whole ? !value.is_number_integer() : !value.is_number()) return Wrong(what);
    if (whole) {
        // Compared as integers where a double would round: 2^63 is not a 64-bit number.
        NumberRange bounds = range;
        // Narrows the caller's range to the type so the message names the real limits: for an int
        // read with "0 or more", the text becomes "a whole number from 0 to 2147483647". An
        // infinite minimum turns into the type's lowest value, which is itself allowed, hence the
        // cleared flag.
        if (bounds.min < static_cast<double>(std::numeric_limits<T>::min())) {
            bounds.min = static_cast<double>(std::numeric_limits<T>::min()), bounds.minExcluded = false;
        }
        bounds.max = std::min(bounds.max, static_cast<double>(std::numeric_limits<T>::max()));
        const std::string within = std::string(noun) + " " + bounds.Describe(true);
        // A value above the signed 64-bit maximum would turn negative in the conversion below, so
        // it is refused while still unsigned.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            return Wrong(within);
        }
        const int64_t v = value.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()) ||
            !bounds.Holds(static_cast<double>(v))) {
            return Wrong(within);
        }
        out = static_cast<T>(v);
        return true;
    }
    const double v = value.get<double>();
    // For a float, 1e39 is a finite double but lies above the largest float, about 3.4e38, so it
    // is stopped before the cast.
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
        return Wrong(std::string(noun) + " within the float range");
    }
    if (!range.Holds(v)) return Wrong(what);
    out = static_cast<T>(v);
    return true;
}

bool ContentReader::Read(int& out, Range range) { return ReadNumber(out, range, true, "a whole number"); }
bool ContentReader::Read(int64_t& out, Range range) { return ReadNumber(out, range, true, "a whole number"); }
bool ContentReader::Read(float& out, Range range) { return ReadNumber(out, range, false, "a number"); }
bool ContentReader::Read(double& out, Range range) { return ReadNumber(out, range, false, "a number"); }

bool ContentReader::Read(std::string& out) {
    if (!present) return !required || Missing("a string");
    if (!value.is_string()) return Wrong("a string");
    out = value.get<std::string>();
    return true;
}

bool ContentReader::ReadName(std::string& out) {
    if (!present) return !required || Missing("a non-empty string");
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return Wrong("a non-empty string");
    out = value.get<std::string>();
    return true;
}

bool ContentReader::ReadFloats(float* out, size_t n) {
    if (!present) return !required || Missing("a list of " + std::to_string(n) + " numbers");
    std::string err;
    if (!detail::ReadFloats(value, out, n, err)) return Fault(err);
    return true;
}

bool ContentReader::IsObject() {
    if (!present) return required ? Missing("an object") : false;
    if (!value.is_object()) return Wrong("an object");
    return true;
}

bool ContentReader::IsList() {
    if (!present) return required ? Missing("a list") : false;
    if (!value.is_array()) return Wrong("a list");
    return true;
}

// `present` is not consulted: an absent field is null here and is reported as not being an object.
bool ContentReader::AllowOnly(std::initializer_list<std::string_view> known) {
    if (!value.is_object()) return Wrong("an object");
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        // A throwaway cursor puts the fault at the key itself: key "b/c" inside "/a" is reported
        // at "/a/b~1c".
        ContentReader(*this, *it, pointer + "/" + EscapePointerKey(it.key()), it.key(), true, false).Fault("unknown key \"" + it.key() + "\"");
        ok = false;
    }
    return ok;
}

// Compares the keys with the names asked of this very cursor. Has and Count note nothing, so a key
// tested only through them is still reported.
bool ContentReader::RejectUnused() {
    if (!value.is_object()) return true;
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(used.begin(), used.end(), it.key()) != used.end()) continue;
        ContentReader(*this, *it, pointer + "/" + EscapePointerKey(it.key()), it.key(), true, false).Fault("unknown key \"" + it.key() + "\"");
        ok = false;
    }
    return ok;
}

bool ContentReader::Fault(const std::string& reason) {
    faults.push_back((source.empty() ? "" : source + ": ") + Pointer() + ": " + reason);
    return false;
}

// A reason such as "/2: expected a number" is joined to the raw pointer, giving "/items/2:
// expected a number". Pointer() would not do, since its "/" for the document would double the
// slash.
bool ContentReader::FaultHere(const std::string& reason) {
    if (reason.starts_with('/')) {
        faults.push_back((source.empty() ? "" : source + ": ") + pointer + reason);
        return false;
    }
    return Fault(reason);
}

// Reported at the enclosing object, because the field has no place of its own in the file: "/4:
// missing "seconds" (a number)".
bool ContentReader::Missing(const std::string& what) {
    faults.push_back((source.empty() ? "" : source + ": ") + parentPointer + ": missing \"" + key + "\" (" + what + ")");
    return false;
}

bool ContentReader::Wrong(const std::string& what) { return Fault(detail::Expected(what, value)); }

}  // namespace gb
