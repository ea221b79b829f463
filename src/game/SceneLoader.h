#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/ui/Slider.h"

// Loads the named scene over several frames as soon as its object starts; the optional progress bar shows
// how far the load has come.
class SceneLoader : public engine::Component {
public:
    SceneLoader(std::string sceneName, engine::Slider* progressBar = nullptr);

    // Starts the load now; once only.
    void LoadNextScene();
    bool IsLoading() const { return operation != nullptr; }
    bool IsLoadDone() const { return operation != nullptr && operation->IsDone(); }
    const std::string& GetSceneName() const { return sceneName; }

protected:
    void Start() override;

private:
    engine::Routine ShowProgress();

    std::string sceneName;
    engine::Ref<engine::Slider> progressBar;
    std::shared_ptr<const engine::AsyncOperation> operation;
};
