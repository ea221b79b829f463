#pragma once

#include "engine/Ref.h"
#include "game/SceneLoader.h"

// The splash: the logo fades in, the designer's delay passes, then the next scene loads.
class SplashScreen : public SceneLoader {
public:
    static constexpr float LogoFadeDuration = 1.5f;
    // How far into the fade the first frame shows the logo: one frame at 60 per second.
    static constexpr float FirstStepSeconds = 1.0f / 60.0f;

    SplashScreen(std::string sceneName, engine::GameObject* logo, float sceneDelay,
                 engine::Slider* progressBar = nullptr);

    bool IsAnimationCompleted() const { return animationCompleted; }
    bool IsLoadingScene() const { return loadingScene; }
    float GetElapsedTime() const { return elapsedTime; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> logo;
    float sceneDelay;
    float elapsedTime = 0.0f;
    bool animationCompleted = false;
    bool loadingScene = false;
};
