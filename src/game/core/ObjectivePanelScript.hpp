#pragma once


#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// The objective panel: shows the objective of the stored level when it first runs. The texts
/// are the levels' own (LevelObjective: "objective" in each level's file).
class ObjectivePanelScript final : public Behaviour {
public:
    /// The live panel, set when it first runs.
    static Ref<ObjectivePanelScript> instance;

    Ref<GameObject> objectiveDial;  ///< the objective panel
    Ref<Text> ObjectiveText;

    void Start() override;

    /// Shows the panel with the objective at index `no` (level no + 1).
    void ShowObjectiveText(int no);
    /// Shows the panel with the current level's objective again; `no` is not used.
    void ShowObjectiveTextSecond(int no);

private:
    int curentLevel = 0;
};

}  // namespace gb
