/*
 * Picks the house messages that suit a scene from one fixed table, as short lines or as full
 * sentences, in table order. The scene name is turned into one Place bit, and a message is kept
 * when its mask contains that bit.
 */
#include "game/monetisation/HouseMessages.hpp"

#include <array>

#include "engine/core/Engine.hpp"
#include "game/core/SceneNames.hpp"

namespace gb {
namespace {

// One bit for each place, so that masks can combine them: kEverywhere is 1 + 2 + 4. A new place
// needs its own bit, added to kEverywhere too.
enum Place : unsigned { kMenus = 1, kTimedLevel = 2, kFreeMode = 4, kEverywhere = 7 };

struct Message {
    const char* line;      // banner strip: about 35 characters at most
    const char* sentence;  // full-screen panel
    unsigned fits;         // Place bits
};

// At least one entry must fit each place, because RequestBanner takes a remainder by the number of
// lines and an empty list would divide by zero.
constexpr std::array kMessages{
    Message{"Free mode: every machine, no clock", "Free mode: build what you like, with every machine.", kMenus},
    Message{"New machines wait in the garage", "Heavy lifting? The tower crane waits in the garage.", kEverywhere},
    Message{"The pro excavator digs twice as fast", "The pro excavator digs twice as fast. Find it in the garage.",
            kEverywhere},
    Message{"Play every day for a daily prize", "Come back every day: the main menu has a daily prize for you.",
            kEverywhere},
};

Place PlaceOf(std::string_view scene) {
    // Level 16's ending scene stands in for the level while it is shown.
    if (scene == kGamePlayScene || scene == kOilRefineryScene) return kTimedLevel;
    if (scene == kFreeModeScene) return kFreeMode;
    // Any other name counts as a menu, including the empty one that ActiveScene gives without an
    // engine.
    return kMenus;
}

std::vector<std::string> Pick(std::string_view scene, const char* Message::*field) {
    std::vector<std::string> out;
    for (const Message& m : kMessages) {
        // In the free mode the bit is 4: 4 & 1 is 0 and drops the first message, 4 & 7 is 4 and
        // keeps the other three.
        if (m.fits & PlaceOf(scene)) out.emplace_back(m.*field);
    }
    return out;
}

std::string_view ActiveScene() {
    return Engine::HasCurrent() ? std::string_view(Engine::Current().ActiveScene().Name()) : std::string_view();
}

}  // namespace

std::vector<std::string> HouseMessages::BannerLines(std::string_view scene) { return Pick(scene, &Message::line); }
std::vector<std::string> HouseMessages::Promotions(std::string_view scene) { return Pick(scene, &Message::sentence); }
std::vector<std::string> HouseMessages::BannerLinesHere() { return BannerLines(ActiveScene()); }
std::vector<std::string> HouseMessages::PromotionsHere() { return Promotions(ActiveScene()); }

}  // namespace gb
