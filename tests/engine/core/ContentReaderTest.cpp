/*
 * Checks how JSON values are read into typed variables and how faults are worded. A reader is
 * built on a parsed document, a file name and a caller's fault list; Optional, Required and Item
 * step to a value, and Read and its variants check it and store it. The first test runs a table of
 * small documents through the lambdas above it, one fault at most per row. The second keeps
 * reading after a fault and checks the list that the reader and its nested reader share.
 */
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "engine/core/ContentReader.hpp"

namespace gb {
namespace {

using Range = ContentReader::Range;

// A context in which no path resolves and no prefab exists. ReadField needs one as an argument,
// though the colours read with it refer to no object.
class NoObjects final : public LoadContext {
public:
    // The comma expression stores the message first and then yields nullptr as the result.
    GameObject* ResolvePath(std::string_view, std::string& error) override { return error = "no objects here", nullptr; }
    bool HasPrefab(std::string_view) const override { return false; }
};

// Each row reads one document and shows what the caller's variable holds afterwards (its
// default is kept unless the read succeeds) and the first fault, if any.
TEST(ContentReaderTest, ReadsFieldsByTypeAndNamesFileAndPointerOfEachFault) {
    struct Case {
        const char* document;
        // Returns the caller's variable as text after the read, so that rows of different types
        // share one table.
        std::function<std::string(ContentReader&)> read;
        const char* value;
        const char* fault;  // "" for none
    };
    // The default 7 lies inside the range and differs from the values in the documents, so a
    // result of 7 shows that the variable was left alone.
    const auto channel = [](ContentReader& r) {
        int v = 7;
        r.Optional("n").Read(v, Range::From(1, 13));
        return std::to_string(v);
    };
    // Differs from channel in the missing key alone: Optional stays silent about {} while Required
    // reports it, and both leave 7.
    const auto requiredChannel = [](ContentReader& r) {
        int v = 7;
        r.Required("n").Read(v, Range::From(1, 13));
        return std::to_string(v);
    };
    // Without a range the limits of int apply, and they appear in the message. 4294967297 is 2^32
    // + 1, which a plain conversion to 32 bits would turn into 1.
    const auto whole = [](ContentReader& r) {
        int v = 7;
        r.Optional("n").Read(v);
        return std::to_string(v);
    };
    // 1e300 is a valid double but too large for a float, so it is refused and 0.5 stays.
    const auto number = [](ContentReader& r) {
        float v = 0.5f;
        r.Optional("x").Read(v);
        return fmt::format("{:g}", v);
    };
    // The bound itself is excluded: 0 is refused and 1e-9 is accepted.
    const auto positive = [](ContentReader& r) {
        double v = 0.5;
        r.Optional("x").Read(v, Range::Above(0.0));
        return fmt::format("{:g}", v);
    };
    const auto name = [](ContentReader& r) {
        std::string v = "none";
        r.Required("name").ReadName(v);
        return v;
    };
    const auto flag = [](ContentReader& r) {
        bool v = false;
        r.Optional("on").Read(v);
        return std::string(v ? "true" : "false");
    };
    // The list must have exactly three numbers. Given two, the vector keeps its zeros and no
    // component is filled in.
    const auto vector = [](ContentReader& r) {
        Vec3 v{0.0f};
        r.Optional("v").Read(v);
        return fmt::format("{:g} {:g} {:g}", v.x, v.y, v.z);
    };
    const auto colour = [](ContentReader& r) {
        NoObjects context;
        Color c{0.0f, 0.0f, 0.0f, 1.0f};
        r.Optional("tint").ReadField(c, context);
        return fmt::format("{:g}", c.r);
    };
    // Walks through an index and two keys, where "a/b" is one key and not two steps; the pointer
    // writes its slash as ~1. A wrong "seconds" is reported at its own pointer, a missing one at
    // the object that should hold it.
    const auto deep = [](ContentReader& r) {
        float v = 0.5f;
        r.Optional("steps").Item(1).Optional("a/b").Required("seconds").Read(v, Range::AtLeast(0.0, 10.0));
        return fmt::format("{:g}", v);
    };
    // Reads no value, so the row's expected text is empty and just the fault counts. A document
    // that is not an object is reported as such, without a key.
    const auto known = [](ContentReader& r) {
        r.AllowOnly({"min", "max", "height"});
        return std::string();
    };
    const Case cases[] = {
        {R"({"n": 3})", channel, "3", ""},
        {R"({})", channel, "7", ""},
        {R"({})", requiredChannel, "7", "f.json: /: missing \"n\" (a whole number from 1 to 13)"},
        {R"({"n": "3"})", channel, "7", "f.json: /n: expected a whole number from 1 to 13, found a string"},
        {R"({"n": 14})", channel, "7", "f.json: /n: expected a whole number from 1 to 13, found 14"},
        {R"({"n": 2.0})", channel, "7", "f.json: /n: expected a whole number from 1 to 13, found 2.0"},
        // Beyond the type's own range, unsigned and signed, never wrapped into it.
        {R"({"n": 4294967297})", whole, "7", "f.json: /n: expected a whole number from -2147483648 to 2147483647, found 4294967297"},
        {R"({"n": 18446744073709551615})", whole, "7", "f.json: /n: expected a whole number from -2147483648"},
        {R"({"n": -2147483649})", whole, "7", "f.json: /n: expected a whole number from -2147483648"},
        {R"({"x": 2})", number, "2", ""},
        {R"({"x": 1e300})", number, "0.5", "f.json: /x: expected a number within the float range, found 1e+300"},
        {R"({"x": 0})", positive, "0.5", "f.json: /x: expected a number above 0, found 0"},
        {R"({"x": 1e-9})", positive, "1e-09", ""},
        {R"({"name": "Crane"})", name, "Crane", ""},
        {R"({"name": ""})", name, "none", "f.json: /name: expected a non-empty string, found an empty string"},
        {R"({"name": null})", name, "none", "f.json: /name: expected a non-empty string, found null"},
        {R"({"on": 1})", flag, "false", "f.json: /on: expected true or false, found 1"},
        {R"({"on": true})", flag, "true", ""},
        {R"({"v": [1, 2, 3]})", vector, "1 2 3", ""},
        {R"({"v": [1, 2]})", vector, "0 0 0", "f.json: /v: expected a list of 3 numbers, found a list of 2"},
        {R"({"tint": "#ff0000"})", colour, "1", ""},
        {R"({"tint": 5})", colour, "0", "f.json: /tint: expected a colour"},
        // A field deep in the file names its whole pointer, keys escaped as JSON pointers write them.
        {R"({"steps": [{}, {"a/b": {"seconds": "5"}}]})", deep, "0.5", "f.json: /steps/1/a~1b/seconds: expected a number from 0 to 10, found a string"},
        {R"({"steps": [{}, {"a/b": {}}]})", deep, "0.5", "f.json: /steps/1/a~1b: missing \"seconds\" (a number from 0 to 10)"},
        {R"({"steps": [{}, {"a/b": {"seconds": 2.5}}]})", deep, "2.5", ""},
        {R"({"min": 1, "hieght": 3})", known, "", "f.json: /hieght: unknown key \"hieght\""},
        {R"([1])", known, "", "f.json: /: expected an object, found a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::vector<std::string> faults;
        const Json document = Json::parse(c.document);
        // The list is fresh for each row and the reader adds to it, so the counts below belong to
        // this document alone.
        ContentReader r(document, "f.json", faults);
        EXPECT_EQ(c.read(r), c.value);
        EXPECT_EQ(r.Ok(), faults.empty());
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            // Finding the text at position 0 is a prefix test, so a row may give just the start of
            // a long message, as the one for 18446744073709551615 does.
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

// A checker reads on past a fault and reports every wrong field; a loader without a file name
// gets bare pointers to prefix with its own.
TEST(ContentReaderTest, ReportsEveryFaultAndUnaskedKeysToTheSameList) {
    const Json document = Json::parse(R"({"do": "slider", "gain": "high", "target": {"to": true}, "speeed": 3})");
    std::vector<std::string> faults;
    // The last argument is put before the pointers, as for a value that is element 4 of a larger
    // list: "gain" is reported as /4/gain.
    ContentReader r(document, "p.json", faults, "/4");
    float gain = 1.0f, to = 0.0f;
    // Asking for a key marks it as known even if its value is not read, so "do" is missing from
    // the faults.
    r.Optional("do");
    r.Optional("gain").Read(gain);
    // The nested reader writes to the same list and carries the pointer on, which gives
    // /4/target/to.
    ContentReader target = r.Optional("target");
    ASSERT_TRUE(target.IsObject());
    EXPECT_FALSE(target.Required("to").Read(to));
    EXPECT_FALSE(target.Ok());
    // Has to come after the other reads, because a key not asked for by now counts as unknown.
    // Here that leaves "speeed".
    EXPECT_FALSE(r.RejectUnused());
    EXPECT_FALSE(r.Ok());
    const std::vector<std::string> expected = {
        "p.json: /4/gain: expected a number, found a string",
        "p.json: /4/target/to: expected a number, found a bool",
        "p.json: /4/speeed: unknown key \"speeed\"",
    };
    EXPECT_EQ(faults, expected);
    EXPECT_EQ(gain, 1.0f);

    std::vector<std::string> bare;
    const Json hill = Json::parse(R"({"radius": -1})");
    // With an empty file name the message starts at the pointer, with no "file: " before it.
    ContentReader plain(hill, "", bare);
    float radius = 10.0f;
    EXPECT_FALSE(plain.Optional("radius").Read(radius, Range::Above(0.0)));
    EXPECT_EQ(bare, std::vector<std::string>{"/radius: expected a number above 0, found -1"});
}

}  // namespace
}  // namespace gb
