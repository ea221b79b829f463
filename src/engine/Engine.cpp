#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TreeWalk.h"
#include "engine/Tween.h"

namespace engine {
namespace {

constexpr const char* DEFAULT_SCENE_NAME = "Untitled";
constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
// Starts that create components that need a Start are served in the same frame, within reason; what is
// left over starts in the next frame, still before its first Update.
constexpr int MAX_START_PASSES = 16;
// Network answers are read once per frame; while one is awaited, the sleeping loop looks this often.
constexpr double NETWORK_POLL_SECONDS = 0.01;

struct EngineState {
    std::unique_ptr<Scene> activeScene = std::make_unique<Scene>(DEFAULT_SCENE_NAME);
    std::unique_ptr<Scene> persistentScene = std::make_unique<Scene>(PERSISTENT_SCENE_NAME);
    std::array<std::function<void()>, 3> phases;
    float fixedDeltaTime = 0.0f;
    bool inFrame = false;
    bool paused = false;
    bool startsRequested = false;
    bool keepAwake = false;
    std::chrono::steady_clock::time_point lastFrame{};
    std::chrono::steady_clock::time_point idleSince{};
    std::chrono::steady_clock::time_point wakeBy = std::chrono::steady_clock::time_point::max();

    std::vector<GameObject*> slots;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    std::vector<GameObject::Id> pendingDestroy;
    std::vector<GameObject::Id> destroyBatch;

    EngineState() {
        pendingDestroy.reserve(64);
        destroyBatch.reserve(64);
    }
};

// Never freed: objects' destructors at process exit would otherwise race other statics.
EngineState& State() {
    static EngineState* state = new EngineState;
    return *state;
}

// Every hook driver checks that its component can still run, so a hook earlier in the walk may disable,
// destroy or move anything without the walk losing its place.
template <class Fn>
void WalkScenes(Fn&& fn) {
    TreeWalk walk;
    for (Component* component : walk)
        fn(*component);
}

void RunPhase(FramePhase phase) {
    auto& callback = State().phases[static_cast<std::size_t>(phase)];
    if (callback)
        callback();
}

void DestroyAllRoots(Scene& scene) {
    for (int i = 0; i < scene.GetRootCount(); ++i)
        GameObject::Destroy(scene.GetRoot(i));
}

}  // namespace

void Engine::SetPhase(FramePhase phase, std::function<void()> callback) {
    State().phases[static_cast<std::size_t>(phase)] = std::move(callback);
}

void Engine::Step(float realDeltaSeconds, float idleSeconds) {
    auto& state = State();
    if (state.inFrame) {
        Debug::LogError("[Engine]: {Step} a frame cannot start inside another frame.");
        return;
    }
    state.inFrame = true;
    state.keepAwake = false;
    state.wakeBy = std::chrono::steady_clock::time_point::max();
    Time::BeginFrame(realDeltaSeconds, idleSeconds);

    RunPhase(FramePhase::Input);
    HttpRequest::StepAll();

    for (int pass = 0; pass < MAX_START_PASSES && state.startsRequested; ++pass) {
        state.startsRequested = false;
        WalkScenes([](Component& c) { c.RunStart(); });
    }

    int frame = Time::GetFrameCount();
    WalkScenes([frame](Component& c) { c.Tick(frame); });
    // A routine that went on or a tween that ended may have set something for an Update to act on in
    // the next frame, so that frame runs even when nothing else moves.
    if (RoutineRunner::Step(Time::GetDeltaTime()) > 0)
        state.keepAwake = true;
    int tweens = tween::GetRunningCount();
    tween::Update(Time::GetDeltaTime());
    if (tween::GetRunningCount() < tweens)
        state.keepAwake = true;
    WalkScenes([frame](Component& c) { c.LateTick(frame); });

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Draw);

    SweepDestroyed();
    state.inFrame = false;
    SceneManager::Tick();
}

void Engine::RunFrame() {
    auto& state = State();
    if (state.fixedDeltaTime > 0.0f) {
        Step(state.fixedDeltaTime);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    float delta = 1.0f / 60.0f;
    float idle = 0.0f;
    if (state.lastFrame.time_since_epoch().count() != 0) {
        delta = std::chrono::duration<float>(now - state.lastFrame).count();
        if (state.idleSince > state.lastFrame)
            idle = std::chrono::duration<float>(now - state.idleSince).count();
    }
    state.lastFrame = now;
    state.idleSince = {};
    Step(delta, idle);
}

void Engine::KeepAwake() {
    State().keepAwake = true;
}

void Engine::WakeAfter(double seconds) {
    auto& state = State();
    if (!(seconds > 0.0))
        seconds = 0.0;
    // Beyond a day is as good as never, and keeps the sum in range.
    auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::clamp(seconds, 0.0, 86400.0)));
    state.wakeBy = std::min(state.wakeBy, std::chrono::steady_clock::now() + wait);
}

double Engine::SecondsUntilWork() {
    auto& state = State();
    if (state.keepAwake || state.startsRequested || !state.pendingDestroy.empty() || SceneManager::IsBusy())
        return 0.0;
    double game = std::min(tween::SecondsUntilActive(), RoutineRunner::SecondsUntilReady());
    // A held clock moves nothing that waits on game time: no reason to wake for it.
    double scale = Time::IsGameClockHeld() ? 0.0 : Time::GetTimeScale();
    double real = game <= 0.0 ? 0.0 : (scale > 0.0 ? game / scale : std::numeric_limits<double>::infinity());
    if (HttpRequest::GetInFlightCount() > 0)
        real = std::min(real, NETWORK_POLL_SECONDS);
    if (state.wakeBy != std::chrono::steady_clock::time_point::max()) {
        auto left = std::chrono::duration<double>(state.wakeBy - std::chrono::steady_clock::now()).count();
        real = std::min(real, std::max(left, 0.0));
    }
    return real;
}

void Engine::BeginIdle() {
    State().idleSince = std::chrono::steady_clock::now();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Engine::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = seconds > 0.0f ? seconds : 0.0f;
}
float Engine::GetFixedDeltaTime() {
    return State().fixedDeltaTime;
}
bool Engine::IsInFrame() {
    return State().inFrame;
}

void Engine::SetApplicationPause(bool paused) {
    // The window may report focus lost twice; the game hears each change once.
    if (State().paused == paused)
        return;
    auto& state = State();
    state.paused = paused;
    // The hooks count as frame work: what they destroy or load waits for the end of a frame, not the walk.
    bool wasInFrame = std::exchange(state.inFrame, true);
    WalkScenes([paused](Component& c) { c.RunApplicationPause(paused); });
    state.inFrame = wasInFrame;
}

bool Engine::IsApplicationPaused() {
    return State().paused;
}

Scene& Engine::GetActiveScene() {
    return *State().activeScene;
}
Scene& Engine::GetPersistentScene() {
    return *State().persistentScene;
}

Scene& Engine::ReplaceActiveScene(std::string name) {
    auto& state = State();
    if (state.inFrame) {
        Debug::LogError("[Engine]: {ReplaceActiveScene} cannot change scenes inside a frame.");
        return *state.activeScene;
    }
    DestroyAllRoots(*state.activeScene);
    SweepDestroyed();
    state.activeScene = std::make_unique<Scene>(std::move(name));
    return *state.activeScene;
}

void Engine::SweepDestroyed() {
    auto& state = State();
    if (TreeWalk::IsWalking()) {
        // The frame sweeps once the walk is over; freeing now would pull objects out from under it.
        Debug::LogError("[Engine]: {SweepDestroyed} cannot sweep while the engine walks the tree.");
        return;
    }
    // Hooks may destroy more; keep going until nothing is pending.
    while (!state.pendingDestroy.empty()) {
        state.destroyBatch.swap(state.pendingDestroy);
        for (auto id : state.destroyBatch) {
            if (auto* object = LookupObject(id))
                object->RunDestroyHooks();
        }
        for (auto id : state.destroyBatch) {
            if (auto* object = LookupObject(id))
                object->Detach().reset();
        }
        state.destroyBatch.clear();
    }
}

void Engine::Reset() {
    auto& state = State();
    if (TreeWalk::IsWalking()) {
        Debug::LogError("[Engine]: {Reset} cannot reset from a hook while the engine walks the tree.");
        return;
    }
    state.inFrame = false;
    RoutineRunner::Reset();
    DestroyAllRoots(*state.activeScene);
    DestroyAllRoots(*state.persistentScene);
    SweepDestroyed();
    // Destroy hooks may have started more.
    RoutineRunner::Reset();
    tween::Reset();
    HttpRequest::AbortAll();
    SceneManager::Reset();
    state.activeScene = std::make_unique<Scene>(DEFAULT_SCENE_NAME);
    state.persistentScene = std::make_unique<Scene>(PERSISTENT_SCENE_NAME);
    for (auto& phase : state.phases)
        phase = nullptr;
    state.fixedDeltaTime = 0.0f;
    state.paused = false;
    state.startsRequested = false;
    state.keepAwake = false;
    state.lastFrame = {};
    state.idleSince = {};
    state.wakeBy = std::chrono::steady_clock::time_point::max();
    Time::Reset();
}

// --- weak references ------------------------------------------------------------------------------

std::uint64_t Engine::RegisterObject(GameObject& object) {
    auto& state = State();
    std::uint32_t slot;
    if (!state.freeSlots.empty()) {
        slot = state.freeSlots.back();
        state.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(state.slots.size());
        state.slots.push_back(nullptr);
        state.generations.push_back(0);
    }
    state.slots[slot] = &object;
    std::uint32_t generation = ++state.generations[slot];
    return (static_cast<std::uint64_t>(generation) << 32) | slot;
}

void Engine::UnregisterObject(std::uint64_t id) {
    auto& state = State();
    auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (LookupObject(id) == nullptr)
        return;
    state.slots[slot] = nullptr;
    state.freeSlots.push_back(slot);
}

GameObject* Engine::LookupObject(std::uint64_t id) {
    auto& state = State();
    auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    auto generation = static_cast<std::uint32_t>(id >> 32);
    if (generation == 0 || slot >= state.slots.size() || state.generations[slot] != generation)
        return nullptr;
    return state.slots[slot];
}

void Engine::QueueDestroy(GameObject& object) {
    State().pendingDestroy.push_back(object.GetId());
}

void Engine::RequestStarts() {
    State().startsRequested = true;
}

}  // namespace engine
