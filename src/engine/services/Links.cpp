/*
 * Sends link requests to the service that was set, or to a recorder while the pointer is null.
 */
#include "engine/services/Links.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

LinksService* current = nullptr;

}  // namespace

GB_STATIC_RESET([] {
    current = nullptr;
    // Clears the list in place, so references to the recorder stay valid.
    Links::Recorder().calls.clear();
});

RecordingLinks& Links::Recorder() {
    static RecordingLinks recorder;
    return recorder;
}

LinksService& Links::Get() { return current ? *current : Recorder(); }

void Links::Set(LinksService* service) { current = service; }

}  // namespace gb
