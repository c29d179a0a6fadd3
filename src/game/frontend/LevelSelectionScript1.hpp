#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;

/// The level selection screen: a horizontally scrolling strip of level buttons, locked above
/// the highest unlocked level and scrolled so that the chosen level is in view, a glowing frame
/// on the chosen level and a description box with its number and objective. Next hands over to
/// the garage for a level with a roster, or loads the gameplay scene; Back returns to the menu.
class LevelSelectionScript1 final : public Behaviour {
public:
    /// Number of levels and of level buttons (at most 26, the objective texts).
    int totalLevelCount = 26;
    /// The level buttons in level order; each is named by its level number, and its child 1 is
    /// its lock overlay.
    std::vector<Ref<GameObject>> LevelObject;
    /// The content of the scrolling strip.
    Ref<RectTransform> parentTrans;
    Ref<Image> Glow;           ///< highlight frame placed on the chosen level
    Ref<Animator> glowanim;    ///< plays the highlight on the trigger "glow"
    Ref<Text> D_levelNo;       ///< description box: "Level " and the number
    Ref<Text> D_Text;          ///< description box: the objective
    Ref<GameObject> mainPanel;      ///< this panel; hidden on Next
    Ref<GameObject> loading;        ///< shown before the gameplay scene loads
    Ref<GameObject> LoadingOnBack;  ///< shown before the main menu loads
    Ref<AudioSource> buttonclick;   ///< click played when a level is chosen
    /// Seconds the pop-in of each level button lasts.
    float upVal = 0.5f;

    /// The live screen, set at start.
    static Ref<LevelSelectionScript1> instance;
    /// The number of levels, copied here when the screen last started in this run; 0 until it
    /// has started once.
    static int totalLevelsNum;

    /// Content x of the strip that puts level x's button in view: the strip layout places the
    /// chosen button at the centre of the view.
    static constexpr float kScrollBase = 4864.0f;
    static constexpr float kScrollOffset = 920.0f;
    /// Seconds before the gameplay scene (Next without a roster) and the main menu (Back) load.
    static constexpr float kPlayDelay = 4.0f;
    static constexpr float kBackDelay = 2.0f;

    void Start() override;

    /// A level button was pressed: chooses the level the selected button names.
    void SelectLevel();
    /// Fills the description box for level `current`.
    void DescriptionBoxFun(int current);
    void NextClicked();
    /// Loads "GamePlay".
    void LoadNextScene();
    void BackClicked();
    /// Loads "MainMenu".
    void LoadPreviousScene();
    /// Loads "FreeMode" at once.
    void LoadFreeModeScene();
    /// Opens the garage on its first machine, for the chosen level.
    void GarageClicked();
    /// Keyboard and gamepad: the unlocked level before / after the chosen one.
    void SelectPrevious();
    void SelectNext();

    /// The chosen level, 1-based.
    int ChosenLevel() const { return levelNo; }
    /// Whether level `n` (1-based) is open.
    bool IsUnlocked(int n) const;
    /// Makes level `n` (1-based) the chosen one, with its glow and description; `playClick`
    /// sounds the button click.
    void ChooseLevel(int n, bool playClick);

private:
    Sequence ScalingLevelObject(Ref<GameObject> obj);
    void ScrollTo(int n);
    void PlaceGlow(int n);

    std::vector<Ref<Button>> buttons;
    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> Locks;
    std::vector<std::string> ObjTexts;
    int levelNo = 1;
    int unlocked = 1;
};

}  // namespace gb
