#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "game/SceneLoader.h"

// The splash: the logo fades in, the designer's delay passes, then the next scene shows. The next scene
// loads beneath the finished logo while the delay runs, and the splash leaves once both the delay is over
// and the next scene says it is ready (its start-up done), so that scene follows at once.
class SplashScreen : public SceneLoader {
public:
    static constexpr float LogoFadeDuration = 1.5f;
    // How far into the fade the first frame shows the logo: one frame at 60 per second.
    static constexpr float FirstStepSeconds = 1.0f / 60.0f;

    SplashScreen(std::string sceneName, engine::GameObject* logo, float sceneDelay,
                 engine::Slider* progressBar = nullptr, std::function<bool()> nextSceneReady = nullptr);

    // Whether a splash is up, covering the scene beneath it; the event when it leaves.
    static bool IsShowing();
    static engine::Event<>& Left();

    bool IsAnimationCompleted() const { return animationCompleted; }
    bool IsLoadingScene() const { return loadingScene; }
    bool HasLeft() const { return left; }
    float GetElapsedTime() const { return elapsedTime; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static engine::Ref<SplashScreen>& Showing();
    bool IsNextSceneReady() const;

    engine::Ref<engine::GameObject> logo;
    float sceneDelay;
    // Game time at which the fade ends (ended), and the time the finished logo has stood since.
    float fadeEnd = 0.0f;
    float elapsedTime = 0.0f;
    bool animationCompleted = false;
    bool loadingScene = false;
    bool left = false;
    std::function<bool()> nextSceneReady;
};
