#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library (libc++ 13) still keeps the coroutine types in experimental/.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class GameObject;

// A routine: a C++20 coroutine the engine steps once per frame, after Update.
//
//     engine::Routine Blink(Image& image) {
//         co_await engine::WaitForSeconds{0.5f};
//         image.SetAlpha(0.0f);
//         co_await engine::NextFrame{};
//         co_await Fade(image);  // runs another routine to its end
//     }
//     RoutineRunner::Start(Blink(image), &owner);
//
// A routine does nothing until it is started; starting runs it up to its first suspension.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // What the routine is waiting for, read by the runner each frame.
    enum class Wait : unsigned char { None, NextFrame, Seconds, Until, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait = Wait::None;
        double remaining = 0.0;
        const std::function<bool()>* predicate = nullptr;
        Handle child;
        Handle parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // A routine that throws is reported in the engine log and ends.
        void unhandled_exception() const;
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    // False for a default-constructed (null) routine.
    bool IsValid() const { return static_cast<bool>(handle); }
    explicit operator bool() const { return IsValid(); }
    bool IsDone() const { return !handle || handle.done(); }
    // Hands the coroutine to a new owner (the runner).
    Handle Release() { return std::exchange(handle, {}); }

    // co_await on a routine inside another runs it from its start to its end; the outer one goes on in the
    // same step the inner one finishes.
    bool await_ready() const noexcept { return IsDone(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame at which this much game time has passed since the wait began.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once per frame and resumes in the
// first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;

    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine; stays valid (and harmless) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id(id) {}
    std::uint64_t GetId() const { return id; }
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id = 0;
};

// Steps every live routine once per frame. A routine with an owner stops when the owner is destroyed.
class RoutineRunner {
public:
    // Runs the routine to its first suspension and keeps it if it has more to do. A null routine gives an
    // invalid handle.
    static RoutineHandle Start(Routine routine, const GameObject* owner = nullptr);
    static void Stop(RoutineHandle handle);
    static void StopAll(const GameObject& owner);
    static bool IsRunning(RoutineHandle handle);
    static int GetRunningCount();

    // Game seconds until some routine has something to do: 0 when one waits for the next frame or checks a
    // condition every frame, the shortest wait left when all wait for seconds, infinity with none.
    static double SecondsUntilReady();

    // The engine's routine step: once per frame, with the frame's game time. How many routines it resumed.
    static int Step(float deltaTime);
    // Stops everything; the engine's reset calls it.
    static void Reset();
};

}  // namespace engine
