#pragma once

#include "engine/services/AdService.hpp"
#include "engine/services/RecordingAds.hpp"

namespace gb {

/// The ad services the game talks to, one per network. Until the app sets one, a network's calls
/// go to its process-wide recording double, which has no ad ready; a static-state reset empties
/// the recordings and detaches set services.
class Ads {
public:
    static AdService& Get(AdNetwork network);
    /// Routes `network` to `service` (not owned; it must outlive its use), or back to its
    /// recording double when nullptr.
    static void Set(AdNetwork network, AdService* service);
    static RecordingAds& Recorder(AdNetwork network);
};

}  // namespace gb
