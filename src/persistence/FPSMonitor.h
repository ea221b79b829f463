#pragma once

#include "engine/Component.h"

// Frame rate of development builds, measured over half-second windows of real time.
// In the shipped program it hides and destroys its own object as soon as it is created.
class FPSMonitor : public engine::Component {
public:
    static constexpr float SampleSeconds = 0.5f;

    float GetFramesPerSecond() const { return framesPerSecond; }

protected:
    void Awake() override;
    void Update() override;

private:
    float framesPerSecond = 0.0f;
    float elapsed = 0.0f;
    int frames = 0;
};
