#pragma once

namespace engine {

// Frame time, advanced once per frame by the engine. Game time is the real frame time capped at
// MAX_DELTA_TIME (a stall does not skip a stage) and scaled by the time scale.
class Time {
public:
    static constexpr float MAX_DELTA_TIME = 0.1f;

    // Seconds the current frame advanced game time.
    static float GetDeltaTime();
    // Seconds of the current frame before capping and scaling.
    static float GetUnscaledDeltaTime();
    // Game seconds since the engine started (the sum of every deltaTime).
    static float GetTime();
    // Real seconds since the engine started, as the frames saw them.
    static float GetUnscaledTime();
    // Frames begun since the engine started; 0 before the first frame.
    static int GetFrameCount();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
    // While held, frames advance no game time at all, whatever the time scale: what a phone does for a game
    // in the background, where nothing is stepped. Real time goes on.
    static void SetGameClockHeld(bool held);
    static bool IsGameClockHeld();

private:
    friend class Engine;
    // `idleSeconds` of the real time were spent waiting with nothing to do: they count in full, as no
    // stall can have cost the player anything while nothing moved.
    static void BeginFrame(float realDeltaSeconds, float idleSeconds = 0.0f);
    static void Reset();
};

}  // namespace engine
