/*
 * Runs coroutines from one shared list of entries. Start runs a routine to its first suspension
 * and lists its handle; awaiters record in the promise what it waits for, and Step reads that
 * record to decide whether to resume it. A routine awaiting another is linked to it through parent
 * and child, so the list holds the outermost one and the runner follows the links to the
 * innermost. Stopping marks an entry; Compact destroys the coroutine, held back during a step so
 * that indices stay valid.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Sums of float frame times land a hair off the exact wait; this much early still counts as arrived.
constexpr double TIME_EPSILON = 1e-6;

struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    // 0 when the routine has no owner.
    GameObject::Id owner;
    int startFrame;
    bool stopped;
};

struct RunnerState {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    bool stepping = false;

    RunnerState() { entries.reserve(64); }
};

RunnerState& State() {
    // Never deleted, so it still answers calls made from static destructors at exit.
    static RunnerState* state = new RunnerState;
    return *state;
}

// A routine awaited as a temporary lives in its parent's coroutine frame, so destroying the
// outermost handle takes the inner ones with it.
void Compact() {
    auto& entries = State().entries;
    for (auto& entry : entries) {
        if (entry.stopped && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return e.stopped; });
}

// During a step the marks are enough: Step compacts when its loop ends.
void RequestCompact() {
    if (!State().stepping)
        Compact();
}

bool OwnerGone(const Entry& entry) {
    return entry.owner != 0 && !GameObject::IsAlive(entry.owner);
}

bool Ready(Routine::promise_type& promise, float deltaTime) {
    switch (promise.wait) {
        case Routine::Wait::None:
        case Routine::Wait::NextFrame:
            return true;
        case Routine::Wait::Seconds:
            // A 0.5 s wait stepped by 0.25 leaves 0.25, then 0, and is ready on the second step.
            promise.remaining -= deltaTime;
            return promise.remaining <= TIME_EPSILON;
        case Routine::Wait::Until:
            return promise.predicate == nullptr || (*promise.predicate)();
        case Routine::Wait::Child:
            return false;
    }
    return true;
}

}  // namespace

// --- the coroutine type ---------------------------------------------------------------------------

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // The finished coroutine stays suspended here, so done() can still be asked and its owner
    // destroys it. Returning the parent resumes it directly; a routine with no parent gives
    // control back to whoever resumed it.
    Handle parent = finished.promise().parent;
    if (!parent)
        return coro::noop_coroutine();
    parent.promise().wait = Wait::None;
    parent.promise().child = {};
    return parent;
}

// Rethrows to learn the type. The coroutine then reaches its final suspension as if it had
// returned, so a parent awaiting it carries on.
void Routine::promise_type::unhandled_exception() const {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[Routine]: a routine ended with an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("[Routine]: a routine ended with an unknown exception.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    awaiting.promise().wait = Wait::Child;
    awaiting.promise().child = handle;
    // FinalAwaiter needs this link to find its way back. Returning the handle starts the inner
    // routine at once.
    handle.promise().parent = awaiting;
    return handle;
}

void NextFrame::await_suspend(Routine::Handle awaiting) const noexcept {
    awaiting.promise().wait = Routine::Wait::NextFrame;
}

void WaitForSeconds::await_suspend(Routine::Handle awaiting) const noexcept {
    awaiting.promise().wait = Routine::Wait::Seconds;
    awaiting.promise().remaining = seconds;
}

void WaitUntil::await_suspend(Routine::Handle awaiting) const noexcept {
    awaiting.promise().wait = Routine::Wait::Until;
    // Points into the awaiter, which lives in the suspended coroutine until it resumes, so nothing
    // is copied.
    awaiting.promise().predicate = &predicate;
}

// --- the runner -----------------------------------------------------------------------------------

RoutineHandle RoutineRunner::Start(Routine routine, const GameObject* owner) {
    if (!routine.IsValid() || routine.IsDone())
        return {};
    if (owner != nullptr && owner->IsDestroyed())
        return {};
    auto& state = State();
    RoutineHandle result(state.nextId++);
    // From here the runner must destroy the coroutine itself, either just below or in Compact.
    Routine::Handle handle = routine.Release();
    handle.resume();
    if (handle.done()) {
        handle.destroy();
        return result;
    }
    // Listed only after the first run, so a routine that finishes at once leaves a handle that
    // IsRunning answers with false.
    state.entries.push_back(
        {result.GetId(), handle, owner != nullptr ? owner->GetId() : 0, Time::GetFrameCount(), false});
    return result;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle.IsValid())
        return;
    for (auto& entry : State().entries) {
        if (entry.id == handle.GetId())
            entry.stopped = true;
    }
    RequestCompact();
}

void RoutineRunner::StopAll(const GameObject& owner) {
    for (auto& entry : State().entries) {
        if (entry.owner == owner.GetId())
            entry.stopped = true;
    }
    RequestCompact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) {
    if (!handle.IsValid())
        return false;
    for (const auto& entry : State().entries) {
        if (entry.id == handle.GetId())
            return !entry.stopped && !OwnerGone(entry);
    }
    return false;
}

int RoutineRunner::GetRunningCount() {
    int count = 0;
    for (const auto& entry : State().entries)
        count += !entry.stopped && !OwnerGone(entry);
    return count;
}

double RoutineRunner::SecondsUntilReady() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : State().entries) {
        if (entry.stopped)
            continue;
        // Zero makes the next step due at once, and that step drops the entry.
        if (OwnerGone(entry))
            return 0.0;
        Routine::Handle leaf = entry.handle;
        while (leaf.promise().wait == Routine::Wait::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        if (leaf.promise().wait != Routine::Wait::Seconds)
            return 0.0;
        // With 2.0 and 0.5 seconds left the answer is 0.5; a negative remainder counts as 0.
        soonest = std::min(soonest, std::max(leaf.promise().remaining, 0.0));
    }
    return soonest;
}

int RoutineRunner::Step(float deltaTime) {
    auto& state = State();
    if (state.stepping)
        return 0;
    int resumed = 0;
    state.stepping = true;
    int frame = Time::GetFrameCount();
    // Routines started during this step wait for the next frame.
    std::size_t count = state.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries may grow while a routine runs: index again after every resume.
        Entry& entry = state.entries[i];
        // Skips a routine started earlier in this same frame too, so its wait does not lose this
        // frame's time.
        if (entry.stopped || entry.startFrame == frame)
            continue;
        if (OwnerGone(entry)) {
            entry.stopped = true;
            continue;
        }
        Routine::Handle leaf = entry.handle;
        while (leaf.promise().wait == Routine::Wait::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        if (!Ready(leaf.promise(), deltaTime))
            continue;
        // Cleared before resuming, since the next awaiter sets its own wait and an old predicate
        // pointer must not be read again.
        leaf.promise().wait = Routine::Wait::None;
        leaf.resume();
        ++resumed;
        Entry& after = state.entries[i];
        // Tests the outermost handle, not the leaf: a finished leaf may have run its parents to
        // the end in the same resume.
        if (after.handle.done())
            after.stopped = true;
    }
    state.stepping = false;
    Compact();
    return resumed;
}

void RoutineRunner::Reset() {
    auto& state = State();
    // nextId keeps counting, so handles from before a reset never match a later routine.
    for (auto& entry : state.entries)
        entry.stopped = true;
    state.stepping = false;
    Compact();
}

}  // namespace engine
