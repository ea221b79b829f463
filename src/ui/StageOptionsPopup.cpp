/*
 * Shows the options of one stage and leads on to the game or the leaderboard. Show copies the
 * stage number and lock out of its parameter, and the title, the play button's look and the button
 * handlers work from those copies. Both ways onward ask for the popup to close first.
 */
#include "ui/StageOptionsPopup.h"

#include <string>

#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "social/LeaderboardPopup.h"
#include "social/LeaderboardPopupParameter.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void StageOptionsPopup::Show(UIScreenParameterPtr parameters) {
    // Read here because parameters is moved away at the end. With a null or different parameter
    // the cast gives null and the stage of the last showing stays.
    if (const auto* parameter = dynamic_cast<const StageOptionsPopupParameter*>(parameters.get())) {
        stageNumber = parameter->GetStageNumber();
        stageLocked = parameter->IsStageLocked();
    }
    if (parts.title)
        parts.title->SetText(TextCase::ToUpper(
            LocalizationManager::GetText("common.stage-title", std::to_string(stageNumber))));
    if (parts.playButtonText)
        parts.playButtonText->SetText(TextCase::ToUpper(LocalizationManager::GetText("common.play")));
    if (parts.leaderboardButtonText)
        parts.leaderboardButtonText->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("common.leaderboard")));
    if (parts.playButtonImage)
        parts.playButtonImage->SetColor(stageLocked ? parts.lockButtonColor : parts.unlockButtonColor);
    if (parts.lockIcon)
        parts.lockIcon->SetActive(stageLocked);
    PopupScreen::Show(std::move(parameters));
}

void StageOptionsPopup::OnBackButtonClick(bool) {
    OnCloseButtonClick();
}

void StageOptionsPopup::OnCloseButtonClick() {
    if (!IsHidding())
        UIManager::Hide(Name);
}

void StageOptionsPopup::OnPlayButtonClick() {
    // Show only recolours the button and sets the icon, so the lock is enforced here.
    if (stageLocked)
        return;
    OnCloseButtonClick();
    if (GameManager* gameManager = GameManager::GetInstance())
        gameManager->GoToGame(stageNumber);
}

void StageOptionsPopup::OnLeaderboardButtonClick() {
    OnCloseButtonClick();
    UIManager::Show<LeaderboardPopup>(std::make_shared<LeaderboardPopupParameter>(stageNumber));
}
