/*
 * Holds what the result panels of the different modes share: the stage result, the two callbacks
 * towards the owner, the saving of progress and the leaderboard button. Show stores the callbacks,
 * and the two On methods pass the panel's signals on to them.
 */
#include "ingame/EndGameUI.h"

#include "core/PlayerProgressManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/GameManager.h"
#include "stages/StageManager.h"

// Only stores the result and activates the object; EndGame starts the animation separately, after
// this call, so the callbacks are already in place.
void EndGameUI::Show(bool complete, int stars, Callback readyToShowStars, Callback showAnimationComplete) {
    stageComplete = complete;
    starsCount = stars;
    onReadyToShowStars = std::move(readyToShowStars);
    onShowAnimationComplete = std::move(showAnimationComplete);
    GetGameObject().SetActive(true);
}

void EndGameUI::Hide() {
    GetGameObject().SetActive(false);
}

void EndGameUI::SaveStageProgress(int stars) {
    GameManager* gameManager = GameManager::GetInstance();
    StageManager* stageManager = StageManager::GetInstance();
    StageProperty* stage = stageManager != nullptr ? stageManager->GetCurrentStageProperty() : nullptr;
    // Without a game manager or a current stage there is no key to store under, so nothing is
    // written.
    if (gameManager == nullptr || stage == nullptr)
        return;
    GameMode gameMode = gameManager->GetGameMode();
    StageMode stageMode = stageManager->GetStageMode();
    // Stars and last stage number are both set before the one Save, so a single write covers them.
    PlayerProgressManager::SetStageStars(gameMode, stageMode, stage->GetStageNumber(), stars);
    PlayerProgressManager::SetLastStageNumber(gameMode, stageMode, stage->GetStageNumber());
    // A finished stage is worth the wait for the disk, so not even a power cut takes its stars.
    engine::PlayerPrefs::Save();
}

void EndGameUI::OnReadyToShowStars() {
    // An empty callback is simply skipped.
    if (onReadyToShowStars)
        onReadyToShowStars();
}

void EndGameUI::OnShowAnimationComplete() {
    if (onShowAnimationComplete)
        onShowAnimationComplete();
}

void EndGameUI::ShowLeaderboardButton() {
    if (engine::GameObject* button = leaderboardButton.Get())
        button->SetActive(true);
}

void EndGameUI::HideLeaderboardButton() {
    if (engine::GameObject* button = leaderboardButton.Get())
        button->SetActive(false);
}
