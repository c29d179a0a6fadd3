/*
 * Draws the input map as a grid of four cells per action and runs a two-state loop for rebinding.
 * Awake collects the groups, Open builds the tabs, and ShowGroup fills shownActions and the rows,
 * which Refresh then labels. A cell is one number, row * 4 + column, shared by focus, listening
 * and the button bindings, so cell 6 is row 1, column 2. While listening is -1, Update goes to
 * Navigate; once Listen has set it, Update polls for an input and Finish puts it back to -1.
 */
#include "game/frontend/ControlsPanel.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Debug.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

namespace {

// Cell numbers are packed and unpacked with this. The columns split at 2: 0 and 1 are the key
// slots, 2 and 3 the pad slots.
constexpr int kColumns = 4;
constexpr const char* kCellNames[kColumns] = {"Key0", "Key1", "Pad0", "Pad1"};
// Stick travel (0..1) that picks a stick while waiting for a pad input.
constexpr float kStickPick = 0.6f;
constexpr Color kCellColour{0.2f, 0.24f, 0.3f, 1.0f};
constexpr Color kFocusColour{0.97f, 0.58f, 0.12f, 1.0f};

// The text may sit on the named child itself or one level down on a child called Text. A missing
// child or text is skipped silently.
void SetLabel(GameObject& o, const std::string& name, const std::string& value) {
    Transform* t = o.GetTransform().Find(name);
    if (!t) return;
    Text* text = t->GetGameObject().GetComponent<Text>();
    if (!text) {
        if (Transform* inner = t->Find("Text")) text = inner->GetGameObject().GetComponent<Text>();
    }
    if (text) text->SetText(value);
}

std::string Upper(std::string s) {
    // Without the cast a negative char would be passed to toupper, which is undefined behaviour.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Ref<ControlsPanel> ControlsPanel::instance;
GB_STATIC_RESET([] { ControlsPanel::instance = nullptr; });

// The tab and cell buttons name ShowGroup and Listen by string, so renaming either method means
// changing the MethodBinding strings as well.
GB_REGISTER(ControlsPanel)
    .Field(GB_MEMBER(tabs))
    .Field(GB_MEMBER(rows))
    .Field(GB_MEMBER(tabTemplate))
    .Field(GB_MEMBER(rowTemplate))
    .Field(GB_MEMBER(message))
    .Field(GB_MEMBER(rowSpacing))
    .Field(GB_MEMBER(tabWidth))
    .Method(GB_MEMBER(Open))
    .Method(GB_MEMBER(Close))
    .Method(GB_MEMBER(ShowGroup))
    .Method(GB_MEMBER(Listen))
    .Method(GB_MEMBER(ResetDefaults));

void ControlsPanel::Awake() {
    // The first panel to wake keeps the slot. OnDestroy empties it only for that same panel, so
    // the end of a second one leaves it alone.
    if (!instance) instance = this;
    groups.clear();
    for (const InputAction& a : ActionMap::Actions()) {
        if (std::find(groups.begin(), groups.end(), a.group) == groups.end()) groups.push_back(a.group);
    }
}

void ControlsPanel::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ControlsPanel::Open() {
    // Made active before Build, which needs the groups that Awake collects. Once tabObjects has
    // entries, later openings reuse those tabs.
    GetGameObject().SetActive(true);
    if (tabObjects.empty()) Build();
    ShowGroup(0);
}

void ControlsPanel::Close() {
    listening = -1;
    GetGameObject().SetActive(false);
}

void ControlsPanel::Build() {
    if (!tabs || tabTemplate.IsEmpty()) return;
    // Centres the strip of tabs on its parent: with 3 groups and a tabWidth of 96, left is -96 and
    // the tabs stand at -96, 0 and 96.
    const float left = -0.5f * tabWidth * float(groups.size() - 1);
    for (size_t i = 0; i < groups.size(); ++i) {
        BuildResult copy = Engine::Current().Instantiate(tabTemplate, &tabs->GetTransform());
        if (!copy) {
            Debug::Warning("controls panel: " + copy.error);
            return;
        }
        GameObject& tab = *copy.object;
        tab.name = "Tab" + std::to_string(i);
        if (auto* rect = tab.GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f, 0.5f);
            rect->anchoredPosition = Vec2(left + tabWidth * float(i), 0.0f);
            rect->sizeDelta = Vec2(tabWidth - 6.0f, rect->sizeDelta.y);
        }
        SetLabel(tab, "Text", Upper(groups[i]));
        if (auto* b = tab.GetComponent<Button>()) b->onClick = {MethodBinding{&GetGameObject(), "ControlsPanel", "ShowGroup", int(i)}};
        tabObjects.push_back(&tab);
    }
}

void ControlsPanel::ShowGroup(int group) {
    if (group < 0 || group >= int(groups.size())) return;
    shown = group;
    listening = -1;
    // Keeps the highlighted column and returns to the first row, as the new group may have fewer
    // rows: focus 10 (row 2, column 2) becomes 2.
    focus = std::min(focus % kColumns, kColumns - 1);
    shownActions.clear();
    for (const InputAction& a : ActionMap::Actions()) {
        if (a.group == groups[size_t(group)]) shownActions.push_back(a.name);
    }
    // Rows are kept between groups: the first ones are reused, the rest hidden.
    for (size_t i = 0; rows && !rowTemplate.IsEmpty() && i < shownActions.size(); ++i) {
        // A row whose object is gone is made again in the same slot, so slot i stays the row of
        // shownActions[i].
        if (i < rowObjects.size() && rowObjects[i]) {
            rowObjects[i]->SetActive(true);
            continue;
        }
        BuildResult copy = Engine::Current().Instantiate(rowTemplate, &rows->GetTransform());
        if (!copy) {
            Debug::Warning("controls panel: " + copy.error);
            break;
        }
        GameObject& row = *copy.object;
        row.name = "Row" + std::to_string(i);
        if (auto* rect = row.GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f, 1.0f);
            rect->anchoredPosition = Vec2(0.0f, -rowSpacing * float(i));
        }
        for (int c = 0; c < kColumns; ++c) {
            Transform* cell = row.GetTransform().Find(kCellNames[c]);
            auto* b = cell ? cell->GetGameObject().GetComponent<Button>() : nullptr;
            // Bound to the row's position and not to its action, which is why a row can serve
            // another group without being bound again.
            if (b) b->onClick = {MethodBinding{&GetGameObject(), "ControlsPanel", "Listen", int(i) * kColumns + c}};
        }
        if (i < rowObjects.size()) rowObjects[i] = &row;
        else rowObjects.push_back(&row);
    }
    for (size_t i = shownActions.size(); i < rowObjects.size(); ++i) {
        if (rowObjects[i]) rowObjects[i]->SetActive(false);
    }
    if (Text* m = message.Get()) m->SetText("Press a key or pad input to change it.");
    Refresh();
}

std::string ControlsPanel::RowAction(int row) const {
    return row >= 0 && row < int(shownActions.size()) ? shownActions[size_t(row)] : "";
}

std::string ControlsPanel::CellText(const std::string& action, int column) const {
    if (column < 2) {
        const Key k = ActionMap::GetKey(action, column);
        return k == Key::Count ? "-" : ActionMap::KeyCaption(k);
    }
    const std::string& pad = ActionMap::GetPad(action, column - 2);
    return pad.empty() ? "-" : ActionMap::PadCaption(pad);
}

void ControlsPanel::Refresh() {
    for (size_t i = 0; i < rowObjects.size() && i < shownActions.size(); ++i) {
        GameObject* row = rowObjects[i].Get();
        if (!row) continue;
        const InputAction* a = ActionMap::Find(shownActions[i]);
        if (!a) continue;
        SetLabel(*row, "Label", a->label + (a->kind == ActionKind::Axis ? "  (up, down)" : ""));
        for (int c = 0; c < kColumns; ++c) {
            // The waiting cell shows dots in place of its binding, so listening has to be up to
            // date before Refresh runs.
            const bool waiting = listening == int(i) * kColumns + c;
            SetLabel(*row, kCellNames[c], waiting ? "..." : CellText(a->name, c));
        }
    }
    PaintFocus();
    for (size_t i = 0; i < tabObjects.size(); ++i) {
        if (GameObject* tab = tabObjects[i].Get()) {
            if (auto* b = tab->GetComponent<Button>()) b->SetInteractable(int(i) != shown);
        }
    }
}

void ControlsPanel::Listen(int cell) {
    const int row = cell / kColumns, column = cell % kColumns;
    const std::string action = RowAction(row);
    const InputAction* a = ActionMap::Find(action);
    // The sign needs its own test: -1 / 4 truncates to row 0, so a small negative cell would
    // otherwise find a real action.
    if (!a || cell < 0) return;
    listening = cell;
    focus = cell;
    PaintFocus();
    const bool axis = a->kind == ActionKind::Axis;
    const std::string what = column < 2 ? "a key" : "a pad button" + std::string(axis && column == 2 ? " or a stick" : "");
    const std::string which = axis ? (column % 2 == 0 ? " (up)" : " (down)") : "";
    if (Text* m = message.Get()) m->SetText("Press " + what + " for " + a->label + which + ".");
    int n = 0;
    const std::string_view* names = Input::PadAxisNames(n);
    // Remembers where the axes stand now, so that Update can tell a fresh push from a stick
    // already held.
    axesAtListen.assign(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) axesAtListen[size_t(i)] = Input::PadAxis(names[i]);
    Refresh();
}

void ControlsPanel::Finish(const std::string& answer) {
    listening = -1;
    if (Text* m = message.Get()) m->SetText(answer);
    Refresh();
}

void ControlsPanel::ResetDefaults() {
    ActionMap::ResetToDefaults();
    Finish("Every control is back on its default key.");
}

// Works on local copies of row and column, because ShowGroup resets focus to the first row when
// Left or Right leaves the grid. From focus 8 (row 2, column 0), Left shows the previous group at
// column 3, and focus becomes 11 if that group has three rows or more; otherwise the row is held
// to its last one.
void ControlsPanel::Navigate() {
    const int rowsShown = int(shownActions.size());
    if (rowsShown == 0) return;
    int row = focus / kColumns, column = focus % kColumns;
    // Adding rowsShown - 1 steps back without a negative remainder: from row 0 of 5, (0 + 4) % 5
    // is 4.
    if (Input::GetKeyDown(Key::Up)) row = (row + rowsShown - 1) % rowsShown;
    if (Input::GetKeyDown(Key::Down)) row = (row + 1) % rowsShown;
    if (Input::GetKeyDown(Key::Left) && --column < 0) {
        ShowGroup((shown + int(groups.size()) - 1) % int(groups.size()));
        column = kColumns - 1;
    }
    if (Input::GetKeyDown(Key::Right) && ++column >= kColumns) {
        ShowGroup((shown + 1) % int(groups.size()));
        column = 0;
    }
    row = std::min(row, int(shownActions.size()) - 1);
    const int moved = row * kColumns + column;
    if (moved != focus) {
        focus = moved;
        PaintFocus();
    }
    if (Input::GetKeyDown(Key::Return)) Listen(focus);
}

void ControlsPanel::PaintFocus() {
    for (size_t i = 0; i < rowObjects.size(); ++i) {
        GameObject* row = rowObjects[i].Get();
        for (int c = 0; row && c < kColumns; ++c) {
            Transform* cell = row->GetTransform().Find(kCellNames[c]);
            Image* image = cell ? cell->GetGameObject().GetComponent<Image>() : nullptr;
            if (image) image->color = int(i) * kColumns + c == focus ? kFocusColour : kCellColour;
        }
    }
}

void ControlsPanel::Update() {
    if (listening < 0) {
        Navigate();
        return;
    }
    const int row = listening / kColumns, column = listening % kColumns;
    const std::string action = RowAction(row);
    const InputAction* a = ActionMap::Find(action);
    if (!a) {
        listening = -1;
        return;
    }
    if (column < 2) {
        // Takes the first key in enum order that went down this frame. Escape is tested before
        // SetKey, so it cannot be bound here.
        for (int k = 0; k < int(Key::Count); ++k) {
            const Key key = Key(k);
            if (!Input::GetKeyDown(key)) continue;
            if (key == Key::Escape) return Finish("Nothing changed.");
            const auto refusal = ActionMap::SetKey(action, column, key);
            return Finish(refusal ? *refusal : a->label + " is now on " + ActionMap::KeyCaption(key) + ".");
        }
        return;
    }
    int n = 0;
    const std::string_view* buttons = Input::PadButtonNames(n);
    for (int i = 0; i < n; ++i) {
        if (!Input::GetPadButtonDown(buttons[i])) continue;
        // Columns 2 and 3 become pad slots 0 and 1. Buttons are tried before sticks, so a button
        // wins when both arrive in one frame.
        const auto refusal = ActionMap::SetPad(action, column - 2, buttons[i]);
        return Finish(refusal ? *refusal : a->label + " is now on " + ActionMap::PadCaption(buttons[i]) + ".");
    }
    const std::string_view* axes = Input::PadAxisNames(n);
    for (int i = 0; i < n && size_t(i) < axesAtListen.size(); ++i) {
        const float v = Input::PadAxis(axes[i]);
        // The push must be new: an axis counts when it is at 0.6 or beyond in either direction now
        // and was below that when listening began. A stick resting at 0.1 and pushed to -0.7 is
        // picked; one held at 0.9 from the start is ignored for this whole wait.
        if (std::abs(v) < kStickPick || std::abs(axesAtListen[size_t(i)]) >= kStickPick) continue;
        const auto refusal = ActionMap::SetPad(action, column - 2, axes[i]);
        return Finish(refusal ? *refusal : a->label + " is now on " + ActionMap::PadCaption(axes[i]) + ".");
    }
}

}  // namespace gb
