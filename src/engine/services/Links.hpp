#pragma once

#include "engine/services/LinksService.hpp"
#include "engine/services/RecordingLinks.hpp"

namespace gb {

/// The links service the game talks to. Until the app sets one, calls go to a process-wide
/// recording double that opens nothing; a static-state reset empties the recording and detaches
/// a set service.
class Links {
public:
    static LinksService& Get();
    /// Routes calls to `service` (not owned; it must outlive its use), or back to the recording
    /// double when nullptr.
    static void Set(LinksService* service);
    /// The process-wide recording double.
    static RecordingLinks& Recorder();
};

}  // namespace gb
