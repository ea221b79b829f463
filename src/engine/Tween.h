#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class IAlphaTarget;
}

// The tweening library. A tween animates one property of an object towards a value over a duration of game
// time, after an optional delay:
//
//     tween::Scale(box, 1.15f, 0.1f).SetEase(Ease::InQuad).SetDelay(0.2f).OnComplete(drop);
//
// Timing is exact: a tween is first stepped in the frame after it was made, and ends on the frame at which
// delay + duration (twice the duration for a ping-pong) of game time have passed; leftover time within a
// frame carries into the next leg, and into a tween started from the completion callback, which is stepped
// by that remainder in the same frame (so a chain of tweens takes exactly the sum of their times). The start
// value is taken when the delay ends, unless SetFrom gave one. Tweens hold their target weakly and stop
// silently when it is destroyed. Steady frames allocate nothing.
namespace engine::tween {

enum class PingPong {
    None,     // there, once
    Once,     // there and back, ending exactly at the start value
    Forever,  // there and back without end; never completes
};

// Ids are 64-bit and never reused within a run, so a handle kept long after its tween ended never names
// another one.
using TweenId = std::int64_t;

// Names a tween. Every setter is harmless once the tween has ended or been cancelled.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id(id) {}

    // Positive while valid; the game keeps -1 for none.
    TweenId GetId() const { return id; }
    bool IsValid() const { return id > 0; }
    bool IsRunning() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetFrom(float value);
    TweenHandle& SetFrom(Vector2 value);
    TweenHandle& SetPingPong(PingPong mode);
    // Called after every step with the current value (the x component for a scale).
    TweenHandle& OnUpdate(std::function<void(float)> callback);
    // Called once when the tween ends by itself; not when cancelled or when its target dies.
    TweenHandle& OnComplete(std::function<void()> callback);
    void Cancel() const;

private:
    TweenId id = -1;
};

// Room for this many tweens at once; more still run, after one warning. Never shrinks.
void Init(int capacity);
int GetCapacity();
int GetRunningCount();

// The anchored position's x or y.
TweenHandle MoveX(GameObject& target, float to, float duration);
TweenHandle MoveY(GameObject& target, float to, float duration);
// The local scale, uniformly or per axis.
TweenHandle Scale(GameObject& target, float to, float duration);
TweenHandle Scale(GameObject& target, Vector2 to, float duration);
// The alpha of the object's first component that carries one (a graphic, a group fader).
TweenHandle Alpha(GameObject& target, float to, float duration);
// The alpha of that very component, which belongs to the owner object.
TweenHandle Alpha(IAlphaTarget& alpha, GameObject& owner, float to, float duration);
// The width the rectangle has, whatever its anchors span; each step resizes it horizontally.
TweenHandle Width(GameObject& target, float to, float duration);
// A number handed to OnUpdate; with an owner it dies and is cancelled with that object.
TweenHandle Value(GameObject& owner, float from, float to, float duration);
TweenHandle Value(float from, float to, float duration);

// Calls back once the delay has passed; cancelled and dying with the owner like any tween of it.
TweenHandle DelayedCall(GameObject& owner, float delay, std::function<void()> callback);
TweenHandle DelayedCall(float delay, std::function<void()> callback);

// Cancels every tween of the object, without completion callbacks.
void Cancel(const GameObject& target);
void Cancel(TweenId id);
bool IsTweening(const GameObject& target);
bool IsTweening(TweenId id);

inline TweenHandle MoveX(RectTransform& rect, float to, float duration) {
    return MoveX(rect.GetGameObject(), to, duration);
}
inline TweenHandle MoveY(RectTransform& rect, float to, float duration) {
    return MoveY(rect.GetGameObject(), to, duration);
}
inline TweenHandle Scale(RectTransform& rect, float to, float duration) {
    return Scale(rect.GetGameObject(), to, duration);
}
inline TweenHandle Width(RectTransform& rect, float to, float duration) {
    return Width(rect.GetGameObject(), to, duration);
}
inline void Cancel(const RectTransform& rect) {
    Cancel(rect.GetGameObject());
}
inline bool IsTweening(const RectTransform& rect) {
    return IsTweening(rect.GetGameObject());
}

// Game seconds until some tween changes anything: 0 while one is moving, the shortest delay left while all
// wait out their delays, infinity with none. A move, width or scale tween (one without an update callback)
// changes the picture only when what it moves has moved by a pixel: with a pixel size set, it counts as
// moving from then on, so a slow motion asks for a frame at each pixel it crosses, not at every display
// period. With a step tolerance set, motions whose next pixel steps fall within it of the soonest one are
// asked for together, at the last of those steps.
double SecondsUntilActive();
// How late a motion's pixel step may be shown so that it shares a frame with another's (the window sets
// its display period: a step that late is one the eye cannot tell); 0, as at first, asks for each step.
void SetStepTolerance(double seconds);
// The size of a screen pixel in the canvas units positions are given in (the window sets it with its
// size); 0, as at first, asks for every frame while a tween moves.
void SetPixelSize(float canvasUnits);
// The engine's tween step: once per frame, with the frame's game time.
void Update(float deltaTime);
// Cancels everything and forgets the capacity; the engine's reset calls it.
void Reset();

}  // namespace engine::tween
