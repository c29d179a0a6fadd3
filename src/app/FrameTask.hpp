#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace gb {

/// Where a chain of frame tasks waits for its next frame: the innermost task to resume once
/// the frame has been stepped.
struct FrameTaskResume {
    std::coroutine_handle<> pending;

    struct Awaiter {
        FrameTaskResume& resume;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const noexcept { resume.pending = h; }
        void await_resume() const noexcept {}
    };
    /// `co_await resume.NextFrame()` suspends the whole chain until its owner has stepped a
    /// frame and resumes `pending`.
    Awaiter NextFrame() { return Awaiter{*this}; }
};

/// A coroutine that runs over several frames and ends with a value of type T. It starts when
/// it is awaited (or, at the top of a chain, resumed); `co_await` of another task runs that one
/// inside it to its end. `co_await resume.NextFrame()` hands the frame to the chain's owner: the
/// code reads as a loop of frames while the owner's frame loop decides when each one happens.
template <typename T>
class [[nodiscard]] FrameTask {
public:
    struct promise_type {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> continuation;

        FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto next = h.promise().continuation) return next;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_value(T v) { value = std::move(v); }
        void unhandled_exception() { error = std::current_exception(); }
    };

    FrameTask() = default;
    explicit FrameTask(std::coroutine_handle<promise_type> h) : handle(h) {}
    FrameTask(FrameTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { Reset(); }

    /// The coroutine, for the owner of a chain to start it.
    std::coroutine_handle<promise_type> Handle() const { return handle; }
    bool Done() const { return !handle || handle.done(); }
    /// The value the task ended with; rethrows what escaped it.
    T TakeResult() {
        if (handle.promise().error) std::rethrow_exception(handle.promise().error);
        return std::move(*handle.promise().value);
    }

    // Awaiting a task runs it inside the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle.promise().continuation = awaiting;
        return handle;
    }
    T await_resume() { return TakeResult(); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    std::coroutine_handle<promise_type> handle;
};

}  // namespace gb
