#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// The objective panel: shows the objective of the stored level when it first runs.
class ObjectivePanelScript final : public Behaviour {
public:
    /// The live panel, set when it first runs.
    static Ref<ObjectivePanelScript> instance;

    Ref<GameObject> objectiveDial;  ///< the objective panel
    Ref<Text> ObjectiveText;

    /// The objective texts of the 26 levels in level order (entry i is level i + 1); trailing
    /// spaces belong to the texts.
    static const std::vector<std::string>& ObjectiveTexts();

    void Awake() override;
    void Start() override;

    /// Shows the panel with the objective at index `no` (level no + 1).
    void ShowObjectiveText(int no);
    /// Shows the panel with the current level's objective again; `no` is not used.
    void ShowObjectiveTextSecond(int no);

private:
    std::vector<std::string> ObjTexts;
    int curentLevel = 0;
};

}  // namespace gb
