#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// A line of capital letters built from small boxes, for boards and signs in the world. When
/// its object wakes it lays the text out centred on the object, along +x with the letters
/// standing in +y, each letter a 5 × 7 grid of cells; lit cells in a row are one box. The
/// letters are A-Z, 0-9 and - . ! & ' (lower case is drawn as capitals; anything else as a gap).
class BlockText final : public Component {
public:
    std::string text;
    /// The most the line may take along x, metres; the cells shrink to fit.
    float width = 5.0f;
    /// Edge of one cell, metres, when the line fits without shrinking.
    float cellSize = 0.1f;
    /// How far the letters stand out along −z (toward a reader in front), metres.
    float depth = 0.03f;
    Color color{0.1f, 0.1f, 0.12f, 1.0f};

    void Awake() override;
    /// Lays out another text in place of the one shown.
    void SetText(std::string value);
    /// Cell edge the text is laid out with, metres.
    float LaidOutCell() const { return laidOutCell; }
    /// Boxes the text is made of.
    size_t BoxCount() const { return cells.size(); }

private:
    void Layout();

    float laidOutCell = 0.0f;
    std::vector<Ref<GameObject>> cells;
};

}  // namespace gb
