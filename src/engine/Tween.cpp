#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/IAlphaTarget.h"
#include "engine/Time.h"

namespace engine::tween {
namespace {

constexpr int DEFAULT_CAPACITY = 400;
// An id is a serial number above the slot bits: the slot finds the record, the serial (counted for the
// whole run, 2^47 of them) makes sure an old id never answers for the slot's next tween.
constexpr int SLOT_BITS = 16;
constexpr int MAX_SLOTS = 1 << SLOT_BITS;
// A chain of tweens that take no time would hand its leftover on forever; after this many links in one
// frame the rest waits for the next frame.
constexpr int MAX_CARRIED_LINKS = 64;
// Sums of float frame times land a hair off the exact end; this much early still counts as arrived.
constexpr double TIME_EPSILON = 1e-6;

enum class Kind { MoveX, MoveY, Scale, Alpha, Width, Value };

struct Record {
    TweenId id = 0;  // 0 while the slot is free
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    PingPong loop = PingPong::None;
    GameObject::Id target = 0;
    IAlphaTarget* alpha = nullptr;
    Vector2 from;
    Vector2 to;
    bool hasFrom = false;
    bool begun = false;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    int createdFrame = 0;
    // What the last step put on the target.
    Vector2 shown;
    // Game seconds from now to its next pixel step, as SecondsUntilActive last found (infinity: none).
    double nextStep = 0.0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

struct TweenState {
    // A deque keeps every record where it is while the pool grows inside a callback.
    std::deque<Record> records;
    std::vector<int> freeSlots;
    int capacity = 0;
    bool warnedOverCapacity = false;
    int running = 0;
    int updatingSlot = -1;
    bool updatingSlotFreed = false;
    // Counts on across resets, so a handle from before a reset names nothing after it.
    TweenId nextSerial = 1;
    // Set while a completion callback runs: the time its tween ran past its end, handed to what it starts.
    double completionLeftover = 0.0;
    bool inCompletion = false;
    // Tweens started from a completion with time left over, stepped by it in the same frame.
    struct Carry {
        int slot;
        TweenId id;
        double seconds;
    };
    std::vector<Carry> carried;
    std::vector<Carry> carrying;
    float pixelSize = 0.0f;
    double stepTolerance = 0.0;

    TweenState() {
        carried.reserve(32);
        carrying.reserve(32);
    }
};

TweenState& State() {
    static TweenState* state = new TweenState;
    return *state;
}

void Grow(int newSize) {
    auto& state = State();
    int oldSize = static_cast<int>(state.records.size());
    if (newSize <= oldSize)
        return;
    state.records.resize(static_cast<std::size_t>(newSize));
    state.freeSlots.reserve(static_cast<std::size_t>(newSize));
    // Lowest slots first out, so tweens step in the order they were made while nothing is freed.
    for (int slot = newSize - 1; slot >= oldSize; --slot)
        state.freeSlots.push_back(slot);
}

void EnsureInitialized() {
    if (State().records.empty())
        Init(DEFAULT_CAPACITY);
}

Record* Find(TweenId id) {
    if (id <= 0)
        return nullptr;
    auto& state = State();
    auto slot = static_cast<int>(id & (MAX_SLOTS - 1));
    if (slot >= static_cast<int>(state.records.size()))
        return nullptr;
    Record& record = state.records[static_cast<std::size_t>(slot)];
    return record.id == id ? &record : nullptr;
}

void Release(int slot) {
    auto& state = State();
    Record& record = state.records[static_cast<std::size_t>(slot)];
    record.onUpdate = nullptr;
    record.onComplete = nullptr;
    state.freeSlots.push_back(slot);
}

void Free(int slot) {
    auto& state = State();
    Record& record = state.records[static_cast<std::size_t>(slot)];
    if (record.id == 0)
        return;
    record.id = 0;
    --state.running;
    // The callback that is running may be the one freeing its own tween; keep its storage until it returns.
    if (slot == state.updatingSlot) {
        state.updatingSlotFreed = true;
        return;
    }
    Release(slot);
}

TweenHandle Add(Kind kind, GameObject* target, Vector2 to, float duration) {
    EnsureInitialized();
    auto& state = State();
    if (state.freeSlots.empty()) {
        int size = static_cast<int>(state.records.size());
        if (size >= MAX_SLOTS) {
            Debug::LogError("[Tween]: {Add} too many tweens at once (" + std::to_string(size) +
                            "); not started.");
            return {};
        }
        if (!state.warnedOverCapacity) {
            state.warnedOverCapacity = true;
            Debug::LogWarning("[Tween]: {Add} more than " + std::to_string(state.capacity) +
                              " tweens at once; the pool grows. Raise the capacity given to Init.");
        }
        Grow(std::min(size * 2, MAX_SLOTS));
    }
    int slot = state.freeSlots.back();
    state.freeSlots.pop_back();
    Record& record = state.records[static_cast<std::size_t>(slot)];
    record = Record{};
    record.id = (state.nextSerial++ << SLOT_BITS) | slot;
    record.kind = kind;
    record.target = target != nullptr ? target->GetId() : 0;
    record.to = to;
    record.duration = std::max(duration, 0.0f);
    record.createdFrame = Time::GetFrameCount();
    ++state.running;
    if (state.inCompletion && state.completionLeftover > TIME_EPSILON)
        state.carried.push_back({slot, record.id, state.completionLeftover});
    return TweenHandle(record.id);
}

GameObject* TargetOf(const Record& record) {
    return record.target != 0 ? GameObject::FromId(record.target) : nullptr;
}

Vector2 Current(const Record& record, GameObject* target) {
    if (record.kind == Kind::Alpha)
        return {record.alpha != nullptr ? record.alpha->GetAlpha() : 0.0f, 0.0f};
    if (target == nullptr)
        return record.from;
    const RectTransform& rect = target->GetRectTransform();
    switch (record.kind) {
        case Kind::MoveX:
            return {rect.GetAnchoredPosition().x, 0.0f};
        case Kind::MoveY:
            return {rect.GetAnchoredPosition().y, 0.0f};
        case Kind::Scale:
            return rect.GetLocalScale();
        case Kind::Width:
            return {rect.GetSize().x, 0.0f};
        case Kind::Alpha:
        case Kind::Value:
            break;
    }
    return record.from;
}

void Apply(Record& record, GameObject* target, Vector2 value) {
    record.shown = value;
    switch (record.kind) {
        case Kind::MoveX:
            if (target != nullptr)
                target->GetRectTransform().SetAnchoredPositionX(value.x);
            break;
        case Kind::MoveY:
            if (target != nullptr)
                target->GetRectTransform().SetAnchoredPositionY(value.x);
            break;
        case Kind::Scale:
            if (target != nullptr)
                target->GetRectTransform().SetLocalScale(value);
            break;
        case Kind::Width:
            if (target != nullptr)
                target->GetRectTransform().SetSizeWithCurrentAnchors(Axis::Horizontal, value.x);
            break;
        case Kind::Alpha:
            if (record.alpha != nullptr)
                record.alpha->SetAlpha(value.x);
            break;
        case Kind::Value:
            break;
    }
    if (record.onUpdate)
        record.onUpdate(value.x);
}

void Complete(Record& record, int slot, double leftover) {
    auto& state = State();
    auto onComplete = std::move(record.onComplete);
    Free(slot);
    if (!onComplete)
        return;
    bool wasInCompletion = std::exchange(state.inCompletion, true);
    double outerLeftover = std::exchange(state.completionLeftover, leftover);
    onComplete();
    state.inCompletion = wasInCompletion;
    state.completionLeftover = outerLeftover;
}

// The value `active` game seconds after the delay, inside the tween's time.
Vector2 ValueAt(const Record& record, double active) {
    double phase = record.duration > 0.0 ? std::max(active, 0.0) / record.duration : 0.0;
    double leg = std::floor(phase);
    auto local = static_cast<float>(phase - leg);
    bool back = (static_cast<long long>(leg) & 1) != 0;
    float eased = Easing::Evaluate(record.ease, back ? 1.0f - local : local);
    return Mathf::Lerp(record.from, record.to, eased);
}

// Runs the callbacks of one slot's step; the record may be freed or reused by them.
void StepSlot(int slot, double deltaTime) {
    auto& state = State();
    Record& record = state.records[static_cast<std::size_t>(slot)];
    if (record.id == 0)
        return;
    GameObject* target = TargetOf(record);
    if (record.target != 0 && (target == nullptr || target->IsDestroyed())) {
        Free(slot);
        return;
    }
    record.elapsed += deltaTime;
    double active = record.elapsed - record.delay;
    if (active < -TIME_EPSILON)
        return;
    if (!record.begun) {
        record.begun = true;
        if (!record.hasFrom)
            record.from = Current(record, target);
    }
    double legs = record.loop == PingPong::None ? 1.0 : 2.0;
    if (record.loop != PingPong::Forever && active >= legs * record.duration - TIME_EPSILON) {
        TweenId id = record.id;
        Apply(record, target, record.loop == PingPong::Once ? record.from : record.to);
        if (record.id != id)
            return;  // cancelled by its own update callback
        Complete(record, slot, active - legs * record.duration);
        return;
    }
    Apply(record, target, ValueAt(record, active));
}

// Value units of one pixel of what the tween moves, seen through the scales of the target's parents (and,
// for a scale, the target's own size); 0 when it cannot tell, so every frame is asked for.
float PixelStep(const Record& record, GameObject& target, float pixel) {
    if (pixel <= 0.0f || record.onUpdate)
        return 0.0f;
    bool horizontal = record.kind == Kind::MoveX || record.kind == Kind::Width;
    float seen = 1.0f;
    for (GameObject* up = target.GetParent(); up != nullptr; up = up->GetParent()) {
        Vector2 scale = up->GetRectTransform().GetLocalScale();
        seen *= record.kind == Kind::Scale ? std::max(std::fabs(scale.x), std::fabs(scale.y))
                                           : std::fabs(horizontal ? scale.x : scale.y);
    }
    switch (record.kind) {
        case Kind::MoveX:
        case Kind::MoveY:
        case Kind::Width:
            return seen > 0.0f ? pixel / seen : 0.0f;
        case Kind::Scale: {
            // The edge farthest from the pivot moves the most.
            const RectTransform& rect = target.GetRectTransform();
            Vector2 size = rect.GetSize();
            Vector2 pivot = rect.GetPivot();
            float reach = std::max(std::fabs(size.x) * std::max(pivot.x, 1.0f - pivot.x),
                                   std::fabs(size.y) * std::max(pivot.y, 1.0f - pivot.y));
            return seen * reach > 0.0f ? pixel / (seen * reach) : 0.0f;
        }
        case Kind::Alpha:
        case Kind::Value:
            break;
    }
    return 0.0f;
}

bool MovedBy(Vector2 a, Vector2 b, Kind kind, float step) {
    float moved = std::fabs(a.x - b.x);
    if (kind == Kind::Scale)
        moved = std::max(moved, std::fabs(a.y - b.y));
    return moved >= step;
}

// Game seconds from `active` until the value has moved a step from what was last shown, or the tween
// ends; infinity for a ping-pong without end that never moves that far.
double SecondsUntilAStep(const Record& record, double active, float step) {
    bool forever = record.loop == PingPong::Forever;
    double end = (record.loop == PingPong::None ? 1.0 : 2.0) * record.duration;
    // A whole round trip shows every value the tween will ever take.
    double horizon = forever ? active + 2.0 * record.duration : end;
    if (record.duration <= 0.0 || horizon <= active)
        return 0.0;
    constexpr int SAMPLES = 64;
    constexpr int REFINEMENTS = 6;
    double dt = std::max(2.0 * record.duration / SAMPLES, 1e-3);
    double before = active;
    for (double t = active + dt;; t += dt) {
        bool last = t >= horizon;
        t = std::min(t, horizon);
        if (MovedBy(ValueAt(record, t), record.shown, record.kind, step)) {
            // Between two samples: close in on the crossing, erring late by well under a millisecond.
            double lo = before;
            double hi = t;
            for (int i = 0; i < REFINEMENTS; ++i) {
                double mid = 0.5 * (lo + hi);
                (MovedBy(ValueAt(record, mid), record.shown, record.kind, step) ? hi : lo) = mid;
            }
            return hi - active;
        }
        if (last)
            return forever ? std::numeric_limits<double>::infinity() : end - active;
        before = t;
    }
}

}  // namespace

// --- handle ---------------------------------------------------------------------------------------

bool TweenHandle::IsRunning() const {
    return Find(id) != nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* record = Find(id))
        record->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* record = Find(id))
        record->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float value) {
    return SetFrom(Vector2{value, value});
}

TweenHandle& TweenHandle::SetFrom(Vector2 value) {
    if (auto* record = Find(id)) {
        record->from = value;
        record->hasFrom = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetPingPong(PingPong mode) {
    if (auto* record = Find(id))
        record->loop = mode;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    if (auto* record = Find(id))
        record->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* record = Find(id))
        record->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Cancel() const {
    tween::Cancel(id);
}

// --- library --------------------------------------------------------------------------------------

void Init(int capacity) {
    auto& state = State();
    capacity = std::clamp(capacity, 1, MAX_SLOTS);
    state.capacity = std::max(state.capacity, capacity);
    state.warnedOverCapacity = false;
    Grow(state.capacity);
}

int GetCapacity() {
    return State().capacity;
}
int GetRunningCount() {
    return State().running;
}

double SecondsUntilActive() {
    auto& state = State();
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    if (state.running == 0)
        return NEVER;
    int frame = Time::GetFrameCount();
    // A delay that ends (a timer's call, a motion's start) is met on time; a pixel step may wait a little.
    double firm = NEVER;
    double soonestStep = NEVER;
    for (Record& record : state.records) {
        if (record.id == 0)
            continue;
        record.nextStep = NEVER;
        double left = record.delay - record.elapsed;
        GameObject* target = record.target != 0 ? TargetOf(record) : nullptr;
        // One made this frame, or one whose target died, is dealt with in the next step.
        if (record.createdFrame == frame || (record.target != 0 && target == nullptr))
            return 0.0;
        if (left > TIME_EPSILON) {
            firm = std::min(firm, left);
            continue;
        }
        float step = record.begun && target != nullptr ? PixelStep(record, *target, state.pixelSize) : 0.0f;
        if (step <= 0.0f)
            return 0.0;
        record.nextStep = SecondsUntilAStep(record, -left, step);
        if (record.nextStep <= 0.0)
            return 0.0;
        soonestStep = std::min(soonestStep, record.nextStep);
    }
    double soonest = std::min(firm, soonestStep);
    if (state.stepTolerance <= 0.0 || soonestStep == NEVER)
        return soonest;
    // Motions that step close together share a frame: it comes when the last of them steps, so none shows
    // before its time and none later than the tolerance, and never after a firm time.
    double latest = std::min(firm, soonestStep + state.stepTolerance);
    double wake = firm <= latest ? firm : soonest;
    for (const Record& record : state.records) {
        if (record.id != 0 && record.nextStep <= latest)
            wake = std::max(wake, record.nextStep);
    }
    return wake;
}

void SetStepTolerance(double seconds) {
    State().stepTolerance = seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0;
}

void SetPixelSize(float canvasUnits) {
    State().pixelSize = canvasUnits > 0.0f && std::isfinite(canvasUnits) ? canvasUnits : 0.0f;
}

TweenHandle MoveX(GameObject& target, float to, float duration) {
    return Add(Kind::MoveX, &target, {to, to}, duration);
}

TweenHandle MoveY(GameObject& target, float to, float duration) {
    return Add(Kind::MoveY, &target, {to, to}, duration);
}

TweenHandle Scale(GameObject& target, float to, float duration) {
    return Scale(target, Vector2{to, to}, duration);
}

TweenHandle Scale(GameObject& target, Vector2 to, float duration) {
    return Add(Kind::Scale, &target, to, duration);
}

TweenHandle Alpha(GameObject& target, float to, float duration) {
    auto* alpha = target.GetComponent<IAlphaTarget>();
    if (alpha == nullptr) {
        Debug::LogWarning("[Tween]: {Alpha} " + target.GetPath() + " has nothing that carries an alpha.");
    }
    TweenHandle handle = Add(Kind::Alpha, &target, {to, to}, duration);
    if (auto* record = Find(handle.GetId()))
        record->alpha = alpha;
    return handle;
}

TweenHandle Alpha(IAlphaTarget& alpha, GameObject& owner, float to, float duration) {
    TweenHandle handle = Add(Kind::Alpha, &owner, {to, to}, duration);
    if (auto* record = Find(handle.GetId()))
        record->alpha = &alpha;
    return handle;
}

TweenHandle Width(GameObject& target, float to, float duration) {
    return Add(Kind::Width, &target, {to, to}, duration);
}

TweenHandle Value(GameObject& owner, float from, float to, float duration) {
    return Add(Kind::Value, &owner, {to, to}, duration).SetFrom(from);
}

TweenHandle Value(float from, float to, float duration) {
    return Add(Kind::Value, nullptr, {to, to}, duration).SetFrom(from);
}

TweenHandle DelayedCall(GameObject& owner, float delay, std::function<void()> callback) {
    return Value(owner, 0.0f, 0.0f, 0.0f).SetDelay(delay).OnComplete(std::move(callback));
}

TweenHandle DelayedCall(float delay, std::function<void()> callback) {
    return Value(0.0f, 0.0f, 0.0f).SetDelay(delay).OnComplete(std::move(callback));
}

void Cancel(const GameObject& target) {
    auto& state = State();
    GameObject::Id id = target.GetId();
    for (std::size_t slot = 0; slot < state.records.size(); ++slot) {
        if (state.records[slot].id != 0 && state.records[slot].target == id)
            Free(static_cast<int>(slot));
    }
}

void Cancel(TweenId id) {
    if (Find(id) != nullptr)
        Free(static_cast<int>(id & (MAX_SLOTS - 1)));
}

bool IsTweening(const GameObject& target) {
    GameObject::Id id = target.GetId();
    for (const auto& record : State().records) {
        if (record.id != 0 && record.target == id)
            return true;
    }
    return false;
}

bool IsTweening(TweenId id) {
    return Find(id) != nullptr;
}

// The record may be freed by its own callbacks; its storage is released only once they have returned.
void StepGuarded(int slot, double deltaTime) {
    auto& state = State();
    state.updatingSlot = slot;
    state.updatingSlotFreed = false;
    StepSlot(slot, deltaTime);
    state.updatingSlot = -1;
    if (state.updatingSlotFreed)
        Release(slot);
}

// What completions started with time to spare runs that time now, and may itself complete and carry on.
void StepCarried() {
    auto& state = State();
    for (int link = 0; link < MAX_CARRIED_LINKS && !state.carried.empty(); ++link) {
        state.carrying.swap(state.carried);
        for (const auto& carry : state.carrying) {
            if (state.records[static_cast<std::size_t>(carry.slot)].id == carry.id)
                StepGuarded(carry.slot, carry.seconds);
        }
        state.carrying.clear();
    }
    state.carried.clear();
}

void Update(float deltaTime) {
    auto& state = State();
    if (state.running == 0)
        return;
    int frame = Time::GetFrameCount();
    for (std::size_t slot = 0; slot < state.records.size(); ++slot) {
        // Made during this frame: it starts next frame, or now by the leftover of the tween that made it.
        if (state.records[slot].createdFrame == frame)
            continue;
        StepGuarded(static_cast<int>(slot), deltaTime);
    }
    StepCarried();
}

void Reset() {
    auto& state = State();
    state.records.clear();
    state.freeSlots.clear();
    state.capacity = 0;
    state.warnedOverCapacity = false;
    state.running = 0;
    state.updatingSlot = -1;
    state.updatingSlotFreed = false;
    state.completionLeftover = 0.0;
    state.inCompletion = false;
    state.carried.clear();
    state.carrying.clear();
}

}  // namespace engine::tween
