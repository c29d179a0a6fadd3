#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace gb {

/// Names a running sequence so that it can be stopped.
struct SequenceHandle {
    uint64_t id = 0;
    bool operator==(const SequenceHandle&) const = default;
};

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, PhysicsStep };

/// The scheduler's record of one running sequence: the innermost coroutine to resume and what
/// it waits for.
struct SequenceTask {
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;   // scaled elapsed seconds, for WaitKind::Seconds
    uint64_t setOnFrame = 0; // a wait never resumes in the frame that set it
};

/// The task being resumed right now; awaitables record their wait in it.
SequenceTask* CurrentTask();
void SetCurrentTask(SequenceTask* task);
void SetWait(WaitKind kind, float seconds);

}  // namespace detail

/// A timed sequence: a coroutine that runs its steps with waits between them. Start it with
/// Component::StartSequence; a sequence may `co_await` another sequence to run it to its end.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto next = h.promise().continuation) {
                        if (auto* task = detail::CurrentTask()) task->current = next;
                        return next;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle(h) {}
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    /// Hands the coroutine frame to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle.promise().continuation = awaiting;
        if (auto* task = detail::CurrentTask()) task->current = handle;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    std::coroutine_handle<promise_type> handle;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { SetWait(kind, seconds); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `seconds` of scaled time (frozen while the time scale is 0), in the frame's
/// sequence slot, never in the frame that started the wait.
inline detail::WaitAwaiter Wait(float seconds) { return {detail::WaitKind::Seconds, seconds}; }
/// Resumes in the next frame's sequence slot.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0.0f}; }
/// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0.0f}; }
/// Resumes after the next physics step's events.
inline detail::WaitAwaiter NextPhysicsStep() { return {detail::WaitKind::PhysicsStep, 0.0f}; }

}  // namespace gb
