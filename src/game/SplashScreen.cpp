#include "game/SplashScreen.h"

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/IAlphaTarget.h"
#include "engine/Time.h"
#include "engine/Tween.h"

SplashScreen::SplashScreen(std::string sceneName, engine::GameObject* logo, float sceneDelay,
                           engine::Slider* progressBar)
    : SceneLoader(std::move(sceneName), progressBar), logo(logo), sceneDelay(sceneDelay) {}

void SplashScreen::Start() {
    elapsedTime = 0.0f;
    animationCompleted = false;
    loadingScene = false;
    engine::GameObject* target = logo.Get();
    if (target == nullptr) {
        animationCompleted = true;
        return;
    }
    // The very first drawn frame already shows the fade's first step (the tween itself steps from the
    // next frame on): the window's first picture is the logo coming in, not the bare background.
    float firstStep = engine::Easing::Evaluate(engine::Ease::OutQuad, FirstStepSeconds / LogoFadeDuration);
    for (int i = 0; i < target->GetComponentCount(); ++i) {
        if (auto* alpha = dynamic_cast<engine::IAlphaTarget*>(target->GetComponentAt(i))) {
            alpha->SetAlpha(firstStep);
            break;
        }
    }
    engine::Ref<SplashScreen> self(this);
    engine::tween::Alpha(*target, 1.0f, LogoFadeDuration)
        .SetFrom(0.0f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (SplashScreen* splash = self.Get())
                splash->animationCompleted = true;
        });
}

void SplashScreen::Update() {
    if (!animationCompleted || loadingScene)
        return;
    elapsedTime += engine::Time::GetDeltaTime();
    if (sceneDelay <= elapsedTime) {
        loadingScene = true;
        LoadNextScene();
        return;
    }
    // The logo stands still while the delay runs out.
    engine::Engine::WakeAfter(sceneDelay - elapsedTime);
}
