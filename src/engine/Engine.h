#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

// The parts of a frame that the backend provides (window or headless): reading events and input, laying
// out the UI, drawing it. Each is one callback; an unset phase is skipped.
enum class FramePhase { Input, Layout, Draw };

// The process-wide engine: owns the scenes and runs the frame.
//
// One frame (Step):
//   Input phase -> network step -> Start of new components -> Update -> routines -> tweens -> LateUpdate ->
//   Layout phase -> Draw phase -> deferred destruction -> pending scene change.
// Hooks run in hierarchy order. Each pass walks the tree as it stood when the pass began (TreeWalk), so any
// hook may move, create or destroy objects without a sibling missing its turn; Start passes repeat while
// hooks bring new components to life. The backend installs its phases with SetPhase, then calls RunFrame
// (or Step) in its loop.
class Engine {
public:
    static void SetPhase(FramePhase phase, std::function<void()> callback);

    // One frame that advanced the real clock by this many seconds.
    static void Step(float realDeltaSeconds);
    // One frame on the engine's clock: the fixed step when one is set, else the real time since the last
    // frame.
    static void RunFrame();
    static void RunFrames(int count);
    // A fixed delta for every RunFrame (the headless backend uses 1/60); 0 goes back to the real clock.
    static void SetFixedDeltaTime(float seconds);
    static float GetFixedDeltaTime();
    static bool IsInFrame();

    // Sends OnApplicationPause(paused) to every active component, in hierarchy order, when it changes.
    static void SetApplicationPause(bool paused);
    static bool IsApplicationPaused();

    // The scene new root objects join, and the one that survives scene loads. A reference to the active
    // scene is good until the next scene load.
    static Scene& GetActiveScene();
    static Scene& GetPersistentScene();
    // Destroys the active scene's objects (hooks run) and starts an empty scene of that name.
    // Outside a frame only; SceneManager defers it when asked during one.
    static Scene& ReplaceActiveScene(std::string name);

    // Sweeps what Destroy marked. The frame does this at its end; outside a frame it may be called directly.
    static void SweepDestroyed();

    // Back to a fresh engine: every object destroyed (hooks run), routines and tweens stopped, time at 0,
    // phases cleared. The test harness calls it between tests; the program at exit.
    static void Reset();

private:
    friend class GameObject;
    friend class Component;

    // The weak-reference table: ids index a slot and carry its generation, so a dead id never matches.
    static std::uint64_t RegisterObject(GameObject& object);
    static void UnregisterObject(std::uint64_t id);
    static GameObject* LookupObject(std::uint64_t id);
    static void QueueDestroy(GameObject& object);
    // Something became live: the next Start pass has work.
    static void RequestStarts();
};

}  // namespace engine
