/*
 * Drives one button of the stage list: its label, its open or locked look and what a click leads
 * to. Init may run again on the same button for another stage, so both of its branches set the
 * image, number, lock and stars instead of relying on what the last stage left behind. OnClick
 * then works from the number and lock that the latest Init stored.
 */
#include "ui/StageButton.h"

#include <charconv>

#include "alphabet/SoundManager.h"
#include "core/PlayerProgressManager.h"
#include "game/GameManager.h"
#include "stages/StageManager.h"
#include "ui/StageOptionsPopup.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void StageButton::Init(GameMode gameMode, StageMode stageMode, int number, bool isLocked, bool animate) {
    // A locked stage passes 0 without asking the store, since its branch never shows the stars.
    Init(number, isLocked, animate,
         isLocked ? 0 : PlayerProgressManager::GetStageStars(gameMode, stageMode, number));
}

void StageButton::Init(int number, bool isLocked, bool animate, int stars) {
    stageNumber = number;
    if (parts.numberText) {
        // to_chars writes no terminator, so one of the 12 bytes is held back for it. The other 11
        // fit the longest 32-bit int, -2147483648, which is why the error can be ignored.
        auto [end, error] = std::to_chars(digits, digits + sizeof(digits) - 1, number);
        *end = '\0';
        (void)error;
        if (parts.numberText->GetText() != digits)
            parts.numberText->SetText(digits);
    }
    if (parts.starController)
        parts.starController->HideStars();
    locked = isLocked;
    if (locked) {
        if (parts.image) {
            parts.image->SetSprite(parts.lockedImage);
            parts.image->SetColor(parts.lockedColor);
        }
        if (parts.numberText)
            parts.numberText->GetGameObject().SetActive(false);
        if (parts.lockImage)
            parts.lockImage->SetActive(true);
        if (parts.starController)
            parts.starController->Hide();
        return;
    }
    if (parts.image) {
        parts.image->SetSprite(parts.defaultImage);
        parts.image->SetColor(parts.defaultColor);
    }
    if (parts.numberText)
        parts.numberText->GetGameObject().SetActive(true);
    if (parts.lockImage)
        parts.lockImage->SetActive(false);
    if (parts.starController)
        parts.starController->ShowStars(stars, animate, false);
}

void StageButton::Show() {
    GetGameObject().SetActive(true);
}

void StageButton::Hide() {
    GetGameObject().SetActive(false);
}

bool StageButton::IsVisible() const {
    return GetGameObject().IsActiveSelf();
}

float StageButton::GetPositionX() const {
    return GetRectTransform().GetAnchoredPosition().x;
}

void StageButton::SetPosition(float x, float y) {
    GetRectTransform().SetAnchoredPosition({x, y});
}

float StageButton::GetWidth() const {
    return GetRectTransform().GetSize().x;
}

float StageButton::GetHeight() const {
    return GetRectTransform().GetSize().y;
}

void StageButton::OnClick() {
    StageManager* stageManager = StageManager::GetInstance();
    // In time attack the popup opens even for a locked stage and is told of the lock, because the
    // leaderboard stays open to view there. In the other modes, or without a stage manager, a
    // locked button starts nothing.
    if (stageManager != nullptr && stageManager->GetStageMode() == StageMode::TimeAttack) {
        UIManager::Show<StageOptionsPopup>(std::make_shared<StageOptionsPopupParameter>(stageNumber, locked));
    } else if (!locked) {
        if (GameManager* gameManager = GameManager::GetInstance())
            gameManager->GoToGame(stageNumber);
    }
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlayClickSound();
}
