#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// The CONTROLS panel: the input map by group (driving, tools, each machine), each action's two
/// keys and two pad inputs, and rebinding: press a cell, then the key (or pad button, or move a
/// stick). A key another control of the same screen has is refused with the map's message;
/// RESET TO DEFAULTS puts the defaults back. Without a pointer, the arrows (a pad's d-pad) move
/// a highlight over the cells (past the first or last column to the previous or next group) and
/// Return (A) waits on the highlighted one. Open() is the one way in, for the pause panel, the
/// main menu and any other screen.
class ControlsPanel final : public Behaviour {
public:
    /// The first panel of the loaded scene, for screens that open it.
    static Ref<ControlsPanel> instance;

    /// Where the group tabs and the rows go, and what they are copied from.
    Ref<GameObject> tabs;
    Ref<GameObject> rows;
    Prefab tabTemplate;
    Prefab rowTemplate;
    /// The line that asks for a key and answers with the map's message.
    Ref<Text> message;
    float rowSpacing = 48.0f;  ///< reference pixels
    float tabWidth = 96.0f;    ///< reference pixels

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Shows the panel on the first group.
    void Open();
    void Close();
    /// Shows a group's rows (its index in the map's order of groups).
    void ShowGroup(int group);
    /// Waits for the input of a cell: row * 4 + column (key, other key, pad, other pad).
    void Listen(int cell);
    void ResetDefaults();

    /// The groups in the map's order, and the one shown.
    const std::vector<std::string>& Groups() const { return groups; }
    int ShownGroup() const { return shown; }
    /// The cell waiting for its input, or -1.
    int ListeningCell() const { return listening; }
    /// The action of a shown row, or "".
    std::string RowAction(int row) const;
    /// The highlighted cell (row * 4 + column).
    int FocusedCell() const { return focus; }

private:
    void Build();
    void Refresh();
    void Finish(const std::string& answer);
    void Navigate();
    void PaintFocus();
    std::string CellText(const std::string& action, int column) const;

    std::vector<std::string> groups;
    std::vector<std::string> shownActions;
    std::vector<Ref<GameObject>> tabObjects;
    std::vector<Ref<GameObject>> rowObjects;
    int shown = 0;
    int listening = -1;
    int focus = 0;
    std::vector<float> axesAtListen;  // the pad's axes when listening began
};

}  // namespace gb
