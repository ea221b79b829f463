#pragma once

#include "engine/Scene.h"

// The first scene: the logo fades in over the deep background, then the main scene loads.
class SplashScene {
public:
    static constexpr const char* Name = "Splash";
    // How long the finished logo stays before the main scene starts loading.
    static constexpr float SceneDelay = 0.6f;

    static void Build(engine::Scene& scene);
};
