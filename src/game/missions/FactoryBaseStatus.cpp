/*
 * Picks which groups of site objects to show from the stored level, once, at start. The floor and
 * the foundations exclude each other, while the later groups add up as the level rises. Level 5
 * shows FakeAnday, Tankers and refieneryPipes; level 12 shows Farash in place of FakeAnday and
 * adds gasanday, factorybase and Pipes.
 */
#include "game/missions/FactoryBaseStatus.hpp"

#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/machines/CraneControls.hpp"

namespace gb {

namespace {
constexpr int kPavedFrom = 9;          // levels from which the site floor is paved
constexpr int kFoundationsFrom = 4;    // levels from which foundations stand
constexpr int kTankersFrom = 2;        // levels from which tankers and pipes stand
constexpr int kGasStationFrom = 10;
constexpr int kFactoryFrom = 11;
constexpr int kPipesFrom = 12;
constexpr int kRealTowerCraneLevel = 21;  // the level that brings its own tower crane
}  // namespace

void FactoryBaseStatus::Start() {
    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    if (level >= kPavedFrom) {
        ShowGroup(Farash, true);
    } else if (level >= kFoundationsFrom) {
        ShowGroup(FakeAnday, true);
    } else if (level < kTankersFrom) {
        // Levels below 2 leave the site as placed; levels 2 and 3 pass on with neither floor nor
        // foundations.
        return;
    }
    ShowGroup(Tankers, true);
    ShowGroup(refieneryPipes, true);
    // Nested because each threshold is higher than the one around it; a changed constant must keep
    // that order.
    if (level >= kGasStationFrom) {
        ShowGroup(gasanday, true);
        if (level >= kFactoryFrom) {
            ShowGroup(factorybase, true);
            if (level >= kPipesFrom) ShowGroup(Pipes, true);
        }
    }
    if (level == kRealTowerCraneLevel) ShowGroup(fakeTowerCrane, false);
}

GB_REGISTER(FactoryBaseStatus)
    .Field("factorybase", &FactoryBaseStatus::factorybase)
    .Field("gasanday", &FactoryBaseStatus::gasanday)
    .Field("Pipes", &FactoryBaseStatus::Pipes)
    .Field("fakeTowerCrane", &FactoryBaseStatus::fakeTowerCrane)
    .Field("Tankers", &FactoryBaseStatus::Tankers)
    .Field("refieneryPipes", &FactoryBaseStatus::refieneryPipes)
    .Field("Farash", &FactoryBaseStatus::Farash)
    .Field("FakeAnday", &FactoryBaseStatus::FakeAnday);

}  // namespace gb
