#pragma once

#include <string>

namespace gb {

/// Rules other than a level's for the gameplay hub's scene (the free mode's). The hub hands
/// them what missions report and asks them where its end-of-play buttons lead; while none are
/// registered the hub plays a level: a clock, one ending, the reward.
class MissionRules {
public:
    virtual ~MissionRules() = default;
    /// A mission reported completion.
    virtual void MissionComplete() = 0;
    /// A mission reported failure.
    virtual void MissionFailed() = 0;
    /// The scene the restart button loads.
    virtual std::string RestartScene() const = 0;
    /// The scene the home button loads.
    virtual std::string HomeScene() const = 0;
};

}  // namespace gb
