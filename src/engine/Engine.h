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

    // One frame that advanced the real clock by this many seconds, of which `idleSeconds` were spent
    // waiting with nothing to do (those count in full, past the cap on a frame's time).
    static void Step(float realDeltaSeconds, float idleSeconds = 0.0f);
    // One frame on the engine's clock: the fixed step when one is set, else the real time since the last
    // frame.
    static void RunFrame();
    static void RunFrames(int count);
    // A fixed delta for every RunFrame (the headless backend uses 1/60); 0 goes back to the real clock.
    static void SetFixedDeltaTime(float seconds);
    static float GetFixedDeltaTime();
    static bool IsInFrame();

    // Waking the loop. The window backend neither draws nor steps while nothing moves; it waits for input
    // or for SecondsUntilWork, whichever comes first. Tweens, routines and scene loads are seen by
    // themselves; these are for work the engine cannot see.
    //
    // Both ask for the frame after this one and are forgotten when it begins, so ask in every frame the
    // work goes on (Update is the place); several askers get the soonest.
    //
    // Something counts on in an Update though nothing on screen moves (a stage timer, a sound
    // sequence): the next frame runs without waiting.
    static void KeepAwake();
    // The next frame runs no later than this many real seconds from now (a reminder, a delay counted in
    // an Update).
    static void WakeAfter(double seconds);
    // Real seconds until the engine has work: 0 when the next frame should run at once, infinity when
    // only input can change anything.
    static double SecondsUntilWork();
    // The backend starts waiting: the frame after the wait counts the waited time in full.
    static void BeginIdle();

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
