/*
 * Keeps the frame clock in one shared state that BeginFrame advances and the getters read. Scaled
 * time can be slowed, stopped or held, while unscaled time follows the real delta. A new scale or
 * hold takes effect at the next BeginFrame.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // Totals add up in double, so small deltas are not lost in a long run; the getters narrow them
    // to float.
    double time = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    bool held = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::GetDeltaTime() {
    return State().deltaTime;
}
float Time::GetUnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::GetTime() {
    return static_cast<float>(State().time);
}
float Time::GetUnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
int Time::GetFrameCount() {
    return State().frameCount;
}
float Time::GetTimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
void Time::SetGameClockHeld(bool held) {
    State().held = held;
}
bool Time::IsGameClockHeld() {
    return State().held;
}

// Only the non-idle part is capped: 2.0 real seconds with 1.5 idle give min(0.5, MAX_DELTA_TIME) +
// 1.5, times the scale.
void Time::BeginFrame(float realDeltaSeconds, float idleSeconds) {
    auto& state = State();
    state.unscaledDeltaTime = std::max(realDeltaSeconds, 0.0f);
    float idle = std::clamp(idleSeconds, 0.0f, state.unscaledDeltaTime);
    state.deltaTime =
        state.held ? 0.0f
                   : (std::min(state.unscaledDeltaTime - idle, MAX_DELTA_TIME) + idle) * state.timeScale;
    state.time += state.deltaTime;
    state.unscaledTime += state.unscaledDeltaTime;
    ++state.frameCount;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace engine
