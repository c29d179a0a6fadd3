#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// A key as a JSON pointer writes it: "~" and "/" escaped.
std::string EscapePointerKey(std::string_view key);

/// The bounds of a number. A whole-number read also keeps within its type.
struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;  ///< `min` itself is refused ("above 0")

    /// min to max, both included.
    static NumberRange From(double lo, double hi) { return {lo, hi, false}; }
    /// Greater than `lo`, at most `hi`.
    static NumberRange Above(double lo, double hi = std::numeric_limits<double>::infinity()) { return {lo, hi, true}; }
    /// `lo` or more, at most `hi`.
    static NumberRange AtLeast(double lo, double hi = std::numeric_limits<double>::infinity()) { return {lo, hi, false}; }

    bool Holds(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    /// The bounds in words: "from 1 to 13", "above 0", "of 0 or more"; empty when unbounded.
    /// Whole numbers are written in full, others as %g.
    std::string Describe(bool whole) const;
};

/// Reads one JSON value of a content file, a plan or a command: the fields of an object by name
/// and type, with the caller's default kept when an optional field is absent and range checks
/// where a number has bounds. Every wrong field is reported in one form,
///
///     "<source>: <JSON pointer>: expected <what>, found <what is there>"
///
/// ("autoplay/Level03.json: /4/seconds: expected a number from 0 to 1e+06, found a string"),
/// and an absent required field as "<source>: <pointer of its object>: missing \"key\" (<what>)".
/// An empty source leaves "<pointer>: <reason>" for a caller that names the file itself.
///
/// A reader is a cursor: `Optional("hills").Item(2).Required("radius")` reads one number deep in
/// a file. Faults go to a list the caller owns, so a loader that stops at the first one returns
/// when a read answers false, and a checker reads on and reports them all.
class ContentReader {
public:
    using Range = NumberRange;

    /// A reader of `value` at `pointer` ("" is the document), reporting into `faults`.
    ContentReader(const Json& value, std::string source, std::vector<std::string>& faults, std::string pointer = "");

    /// The field `key` of this object; a read of it keeps the caller's value when it is absent.
    ContentReader Optional(std::string_view key);
    /// The field `key` of this object; a read of it when it is absent is a fault.
    ContentReader Required(std::string_view key);
    /// Element `index` of this list.
    ContentReader Item(size_t index) const;

    /// Whether this object has `key` (without asking for it).
    bool Has(std::string_view key) const;
    /// How many of `keys` this object has.
    int Count(std::initializer_list<std::string_view> keys) const;
    /// Whether the value is there (a field that is absent is not).
    bool IsPresent() const { return present; }
    const Json& Value() const { return value; }
    /// Elements of a list (0 for anything else).
    size_t Size() const { return value.is_array() ? value.size() : 0; }
    /// The JSON pointer of the value, "/" for the document.
    std::string Pointer() const { return pointer.empty() ? "/" : pointer; }

    /// true or false.
    bool Read(bool& out);
    /// A whole number; 2.0 is not one.
    bool Read(int& out, Range range = {});
    bool Read(int64_t& out, Range range = {});
    /// A number within the float range.
    bool Read(float& out, Range range = {});
    bool Read(double& out, Range range = {});
    /// Any string, "" included.
    bool Read(std::string& out);
    /// A non-empty string: a name, a path, a key.
    bool ReadName(std::string& out);
    /// A list of N numbers.
    template <int N>
    bool Read(glm::vec<N, float, glm::defaultp>& out) {
        return ReadFloats(&out[0], N);
    }
    bool ReadFloats(float* out, size_t n);
    /// Any type a component field can have (colours, templates, references), read as scene files
    /// read it.
    template <class T>
    bool ReadField(T& out, LoadContext& context) {
        if (!present) return !required || Missing(FieldTraits<T>::Name());
        std::string err;
        if (FieldTraits<T>::Read(value, out, context, err)) return true;
        return FaultHere(err);
    }

    /// Whether the value is an object. An absent optional one answers false without a fault; an
    /// absent required one, or a value of another type, is a fault.
    bool IsObject();
    /// Whether the value is a list, the same way.
    bool IsList();
    /// Whether the value is an object whose every key is one of `known`; each other key is a
    /// fault at its own pointer.
    bool AllowOnly(std::initializer_list<std::string_view> known);
    /// Reports each key of this object that no Optional or Required asked for.
    bool RejectUnused();

    /// Reports `reason` at this value's pointer; always false.
    bool Fault(const std::string& reason);
    /// Whether no fault was reported since this reader was made (by it, its fields or anything
    /// else reporting into the same list).
    bool Ok() const { return faults.size() == faultsBefore; }

private:
    ContentReader(const ContentReader& parent, const Json& value, std::string pointer, std::string key, bool present,
                  bool required);

    bool Missing(const std::string& what);
    bool Wrong(const std::string& what);
    /// A reason from a field reader: one starting with "/" names a place below this value.
    bool FaultHere(const std::string& reason);
    // The range by reference: the browser build's compiler, with tail calls on, hands a struct
    // passed on by value in a tail call from the caller's frame the call has already left.
    template <class T>
    bool ReadNumber(T& out, const Range& range, bool whole, const char* noun);

    static const Json& Absent();

    const Json& value;
    std::string source;
    std::vector<std::string>& faults;
    std::string pointer;
    std::string parentPointer;  ///< of the object holding this field
    std::string key;            ///< this field's name in it ("" for the document or an element)
    bool present = true;
    bool required = false;
    size_t faultsBefore = 0;
    std::vector<std::string> used;
};

}  // namespace gb
