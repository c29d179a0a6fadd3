#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.hpp"
#include "engine/core/StaticState.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

/// Counts presses routed to it by a button binding.
class PressCounter : public Behaviour {
public:
    int presses = 0;
    void Count(int n) { presses += n; }
};
GB_REGISTER(PressCounter).Field(GB_MEMBER(presses)).Method(GB_MEMBER(Count));

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        content.Write("scenes/Panel.json", R"({"objects": [
            {"name": "Hub", "components": [{"type": "PressCounter"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "/Hub", "method": "Count", "arg": 2}]}]},
                {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level3"}]}
            ]}
        ]})");
    }
    Json Send(Driver& d, const std::string& line) { return Json::parse(d.Handle(line)); }
    test::TempContent content;
};

TEST_F(DriverTest, PressesReadsAndStepsAsAPlayerWould) {
    Engine engine({content.Root()});
    Driver d(engine);
    EXPECT_TRUE(Send(d, R"({"cmd":"load","scene":"Panel"})")["ok"]);
    EXPECT_TRUE(Send(d, R"({"cmd":"press","path":"/Canvas/Go"})")["ok"]);
    EXPECT_EQ(Send(d, R"({"cmd":"field","path":"/Hub","component":"PressCounter","field":"presses"})")["value"], 2);
    EXPECT_EQ(Send(d, R"({"cmd":"read","path":"/Canvas/Label"})")["text"], "Level3");
    EXPECT_EQ(Send(d, R"({"cmd":"frames","n":30})")["frame"], 30);
    EXPECT_TRUE(Send(d, R"({"cmd":"set","key":"Cash","int":1062})")["ok"]);
    EXPECT_EQ(Send(d, R"({"cmd":"get","key":"Cash"})")["value"], 1062);
    EXPECT_FALSE(Send(d, R"({"cmd":"read","path":"/Nowhere"})")["exists"]);

    std::istringstream in(R"({"cmd":"frames","n":1})" "\n" R"({"cmd":"quit"})" "\n" R"({"cmd":"frames","n":1})" "\n");
    std::ostringstream out;
    d.Run(in, out);
    const std::string answers = out.str();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 2);  // nothing after quit
}

TEST_F(DriverTest, RefusesBadCommandsWithAReason) {
    Engine engine({content.Root()});
    Driver d(engine);
    Send(d, R"({"cmd":"load","scene":"Panel"})");
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON line"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"press","path":"/Canvas/Off"})", "did not respond"},
        {R"({"cmd":"press","path":"/Canvas/Label"})", "/Canvas/Label is not a button"},
        {R"({"cmd":"load","scene":"Missing"})", "no scene named \"Missing\""},
        {R"({"cmd":"hold","button":"horn"})", "hold \"button\" is throttle, brake, left or right"},
        {R"({"cmd":"key","key":"Banana"})", "unknown key \"Banana\""},
        {R"({"cmd":"frames","n":-3})", "frames needs a whole number \"n\""},
    };
    for (const auto& [line, reason] : cases) {
        const Json answer = Send(d, line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_NE(answer["error"].get<std::string>().find(reason), std::string::npos) << answer.dump();
    }
}

}  // namespace
}  // namespace gb
