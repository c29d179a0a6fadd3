#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/TemplateCache.hpp"
#include "engine/core/Transform.hpp"

namespace gb {
namespace {

/// One drawn object of a level's site: what it looks like and where it stands in the world.
struct SitePiece {
    std::string kind;  // mesh, colour and texture of its renderer
    Vec3 position;     // metres
};

/// Objects the measure leaves out: the machines (the level's slots and a driven machine placed
/// on its own) and the target pointer every route level carries.
bool LeftOut(const GameObject& o) {
    if (o.name.ends_with("Slot") || o.name == "TargetPointer") return true;
    for (const auto& c : o.Components()) {
        if (c->Type().name == "VehicleController") return true;
    }
    return false;
}

void Collect(const GameObject& o, std::vector<SitePiece>& out) {
    if (LeftOut(o)) return;
    for (const auto& c : o.Components()) {
        if (c->Type().name != "MeshRenderer") continue;
        std::string kind;
        for (const FieldInfo& f : c->Type().fields) {
            if (f.name == "mesh" || f.name == "color" || f.name == "texture") kind += f.write(*c).dump() + " ";
        }
        out.push_back({kind, o.GetTransform().Position()});
    }
    const Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) Collect(t.GetChild(i)->GetGameObject(), out);
}

/// Builds levels/LevelNN.json detached, with every kit and repeat expanded, and hands its top
/// objects to `use`.
template <class Use>
void WithLevel(int level, Use&& use) {
    const std::string root = Engine::DefaultContent().root;
    const std::string relative = fmt::format("levels/Level{:02}.json", level);
    Engine engine(ContentPaths{root});
    Json file;
    std::string error;
    EXPECT_TRUE(SceneBuilder::ReadJson((std::filesystem::path(root) / relative).string(), relative, file, error)) << error;
    TemplateCache templates;
    SceneBuilder builder(engine, relative, templates);
    EXPECT_TRUE(builder.Build(file, false)) << (builder.Errors().empty() ? "" : builder.Errors().front());
    use(builder.Roots());
}

/// The drawn pieces of a level.
std::vector<SitePiece> SiteOf(int level) {
    std::vector<SitePiece> pieces;
    WithLevel(level, [&](const std::vector<GameObject*>& roots) {
        for (const GameObject* o : roots) Collect(*o, pieces);
    });
    return pieces;
}

/// The share of `a`'s pieces that have a piece of the same kind in `b` within `metres`.
double ShareStandingIn(const std::vector<SitePiece>& a, const std::vector<SitePiece>& b, float metres) {
    if (a.empty()) return 0.0;
    size_t matched = 0;
    for (const SitePiece& p : a) {
        for (const SitePiece& q : b) {
            if (p.kind == q.kind && glm::distance(p.position, q.position) <= metres) {
                ++matched;
                break;
            }
        }
    }
    return static_cast<double>(matched) / static_cast<double>(a.size());
}

struct RepeatPair {
    int first, second;
};

constexpr RepeatPair kPairs[] = {{20, 23}, {18, 26}, {17, 25}, {14, 24}, {19, 22}};

// A level that repeats another's objective has a site of its own: of either level's drawn
// objects (machines and the target pointer left out), under 10 % have one of the same look
// standing within a metre in the other level.
TEST(RepeatSites, EachRepeatLevelStandsOnASiteOfItsOwn) {
    for (const RepeatPair& pair : kPairs) {
        const std::vector<SitePiece> a = SiteOf(pair.first), b = SiteOf(pair.second);
        ASSERT_FALSE(a.empty() || b.empty()) << pair.first << "/" << pair.second;
        const double share = std::max(ShareStandingIn(a, b, 1.0f), ShareStandingIn(b, a, 1.0f));
        const std::string figure = fmt::format("levels {}/{}: {:.1f} % of the objects stand where the other's do ({} and {} objects)",
                                               pair.first, pair.second, 100.0 * share, a.size(), b.size());
        std::printf("%s\n", figure.c_str());
        EXPECT_LT(share, 0.10) << figure;
    }
}

/// The start yards (a kit's "Yard" slab beside its "Office") and the machines (slots and driven
/// machines) below `o`.
void FindYardsAndMachines(const GameObject& o, std::vector<const Transform*>& yards, std::vector<const Transform*>& machines) {
    const Transform& t = o.GetTransform();
    if (LeftOut(o) && o.name != "TargetPointer") {
        machines.push_back(&t);
        return;
    }
    const Transform* yard = nullptr;
    bool office = false;
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const GameObject& c = t.GetChild(i)->GetGameObject();
        if (c.name == "Yard") yard = &c.GetTransform();
        if (c.name == "Office") office = true;
    }
    if (yard && office) yards.push_back(yard);
    for (size_t i = 0; i < t.ChildCount(); ++i) FindYardsAndMachines(t.GetChild(i)->GetGameObject(), yards, machines);
}

// A level laid out anew keeps its machine in its start yard: every machine of a level with a start
// yard stands on the yard's slab, wherever the yard is placed and however it is turned.
TEST(RepeatSites, TheMachinesOfALevelWithAStartYardStartInIt) {
    for (int level = 1; level <= 26; ++level) {
        WithLevel(level, [&](const std::vector<GameObject*>& roots) {
            std::vector<const Transform*> yards, machines;
            for (const GameObject* o : roots) FindYardsAndMachines(*o, yards, machines);
            if (yards.empty()) return;
            ASSERT_EQ(yards.size(), 1u) << "level " << level;
            const Transform& yard = *yards[0];
            const Vec3 half = yard.LossyScale() * 0.5f;
            for (const Transform* m : machines) {
                const Vec3 local = glm::inverse(yard.Rotation()) * (m->Position() - yard.Position());
                EXPECT_TRUE(std::abs(local.x) <= half.x && std::abs(local.z) <= half.z)
                    << "level " << level << ": " << m->GetGameObject().name << " stands " << local.x << ", " << local.z
                    << " m from the yard's centre, outside its " << 2 * half.x << " x " << 2 * half.z << " m";
            }
        });
    }
}

}  // namespace
}  // namespace gb
