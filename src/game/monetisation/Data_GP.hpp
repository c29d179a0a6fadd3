#pragma once

namespace gb {

/// Class-wide data shared by the monetisation glue.
class Data_GP final {
public:
    Data_GP() = delete;

    /// The reward code of the rewarded video asked for last: a screen sets it before it asks
    /// for a video, and the reward dispatcher grants the reward the code names (3 extra time,
    /// 10 machine unlock, 11 double cash, 12 level skip). 0 at program start.
    static int AdType;
};

}  // namespace gb
