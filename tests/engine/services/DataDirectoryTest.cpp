/*
 * Checks the order in which the data folder is chosen, feeding DataDirectory a command-line value
 * and a lookup function in place of the real environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/services/DataDirectory.hpp"

namespace gb {
namespace {

TEST(DataDirectory, CommandLineThenOwnVariableThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* cli;
        Env env;
        std::string expect;
    };
    // An empty value counts as unset and falls through to the next source. The program's own
    // variable may be relative and is used as it stands, while a relative XDG path is skipped. The
    // groundbreak subfolder is added just to the XDG and home results.
    const Case cases[] = {
        {"/cli", {{"GROUNDBREAK_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/cli"},
        {nullptr, {{"GROUNDBREAK_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/own"},
        {"", {{"GROUNDBREAK_DATA_DIR", "rel/own"}, {"HOME", "/home/p"}}, "rel/own"},
        {nullptr, {{"GROUNDBREAK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/groundbreak"},
        {nullptr, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/groundbreak"},
        {nullptr, {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/groundbreak"},
    };
    for (const Case& c : cases) {
        // Like getenv, gives null for a missing name, which keeps it distinct from an empty value.
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDirectory(c.cli, env), c.expect) << (c.cli ? c.cli : "(no --data-dir)");
    }
    // Without HOME the account's home folder is used, never an empty path.
    const std::string homeless = DataDirectory(nullptr, [](const char*) -> const char* { return nullptr; });
    EXPECT_TRUE(homeless.ends_with("/.local/share/groundbreak")) << homeless;
    EXPECT_EQ(SettingsPath("/d"), "/d/settings.db");
}

}  // namespace
}  // namespace gb
