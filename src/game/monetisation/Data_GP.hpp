#pragma once

namespace gb {

/// Class-wide data shared by the monetisation glue, and the reward dispatcher.
class Data_GP final {
public:
    Data_GP() = delete;

    /// The reward code of the rewarded video asked for last. A screen sets it before it asks for
    /// a video; it keeps its value after a reward until a screen sets another. 0 at program start.
    static int AdType;

    /// Grants the reward `AdType` names, on the registered instance of the screen that offered
    /// it: 2, 3, 5 to 13 (see the table in the source); 0 and every other code grant nothing, and
    /// so does a code whose screen is no longer loaded.
    static void RewardedAdWatched();
};

}  // namespace gb
