/*
 * Loads the named scene in the background and mirrors its progress on a slider. The stored
 * operation also guards against a second load, and the slider is fetched anew each time because it
 * may be gone.
 */
#include "game/SceneLoader.h"

SceneLoader::SceneLoader(std::string sceneName, engine::Slider* progressBar)
    : sceneName(std::move(sceneName)), progressBar(progressBar) {}

void SceneLoader::Start() {
    LoadNextScene();
}

void SceneLoader::LoadNextScene() {
    if (operation != nullptr)
        return;
    // An unknown scene is reported by the scene manager; the splash then stays.
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (operation != nullptr)
        StartRoutine(ShowProgress());
}

engine::Routine SceneLoader::ShowProgress() {
    while (!operation->IsDone()) {
        if (engine::Slider* bar = progressBar.Get())
            bar->SetValueWithoutNotify(operation->GetProgress());
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the final state, so the bar is filled here.
    if (engine::Slider* bar = progressBar.Get())
        bar->SetValueWithoutNotify(1.0f);
}
