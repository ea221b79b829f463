#include "app/GameStart.h"

#include "app/Gallery.h"
#include "engine/GameObject.h"
#include "localization/LocalizationManager.h"
#include "persistence/StoreProblemNotice.h"
#include "scene/Scenes.h"

void GameStart::AttachStoreNotice(bool ownLocalization) {
    engine::GameObject& object = engine::GameObject::Create("StoreProblemNotice");
    engine::GameObject::DontDestroyOnLoad(object);
    if (ownLocalization && LocalizationManager::GetInstance() == nullptr)
        object.AddComponent<LocalizationManager>();
    object.AddComponent<StoreProblemNotice>(
        [](const std::string& key, std::span<const std::string> args) -> std::optional<std::string> {
            if (LocalizationManager::GetInstance() == nullptr)
                return std::nullopt;
            return LocalizationManager::GetText(key, args);
        });
}

void GameStart::Start(const CommandLineOptions& options) {
    if (!options.gallery) {
        // --play skips the first screen for the stage it names, and the splash's logo and pause with it:
        // testers and screenshots want the stage, and the game's own start-up runs in full all the same.
        GameManager::SetDirectStart(options.play);
        if (options.play)
            Scenes::StartMainScene();
        else
            Scenes::StartGame();
        AttachStoreNotice(false);
        return;
    }
    Gallery::Build();
    AttachStoreNotice(true);
}
