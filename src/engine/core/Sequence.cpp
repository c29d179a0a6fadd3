/*
 * Tracks which sequence task is being resumed, writes a requested wait into that task, and turns
 * an exception that escapes a sequence into a warning.
 */
#include "engine/core/Sequence.hpp"

#include <exception>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"

namespace gb {
namespace detail {
namespace {
SequenceTask* gTask = nullptr;
}

SequenceTask* CurrentTask() { return gTask; }
void SetCurrentTask(SequenceTask* task) { gTask = task; }

// Without a current task the wait is dropped. The deadline is on the scaled clock: a 2 second wait
// set at time 10 gives resumeAt 12.
void SetWait(WaitKind kind, float seconds) {
    if (!gTask) return;
    const TimeState& t = Engine::Current().GetTime();
    gTask->wait = kind;
    gTask->resumeAt = t.time + static_cast<double>(seconds);
    gTask->setOnFrame = t.frameCount;
}

}  // namespace detail

void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends; the frame goes on.
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Debug::Warning(std::string("sequence stopped by an error: ") + e.what());
    } catch (...) {
        Debug::Warning("sequence stopped by an error");
    }
}

}  // namespace gb
