#pragma once

#include "engine/Component.h"

// How many tweens run against the room the tweening library was given, in development builds.
// In the shipped program it hides and destroys its own object as soon as it is created.
class TweenMonitor : public engine::Component {
public:
    int GetRunningTweens() const { return runningTweens; }
    int GetMostRunningTweens() const { return mostRunningTweens; }
    int GetCapacity() const { return capacity; }

protected:
    void Awake() override;
    void Update() override;

private:
    int runningTweens = 0;
    int mostRunningTweens = 0;
    int capacity = 0;
};
