#include "app/App.hpp"

#include <cstdio>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"

namespace gb {

int RunApp(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "play";
    if (cmd == "validate") {
        const std::string dir = argc > 2 ? argv[2] : Engine::DefaultContent().root;
        const auto faults = SceneBuilder::ValidateContent(dir, argc > 2 ? argv[2] : "content");
        for (const auto& f : faults) std::printf("%s\n", f.c_str());
        return faults.empty() ? 0 : 1;
    }
    std::fprintf(stderr, "groundbreak: unknown command \"%s\"\n", cmd.c_str());
    return 2;
}

}  // namespace gb
