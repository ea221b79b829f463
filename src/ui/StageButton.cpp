#include "ui/StageButton.h"

#include <charconv>

#include "alphabet/SoundManager.h"
#include "core/PlayerProgressManager.h"
#include "game/GameManager.h"
#include "stages/StageManager.h"
#include "ui/StageOptionsPopup.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void StageButton::Wire(const Parts& parts) {
    image.Reset(parts.image);
    numberText.Reset(parts.numberText);
    defaultImage = parts.defaultImage;
    lockedImage = parts.lockedImage;
    defaultColor = parts.defaultColor;
    lockedColor = parts.lockedColor;
    lockImage.Reset(parts.lockImage);
    starController.Reset(parts.starController);
}

void StageButton::Init(GameMode gameMode, StageMode stageMode, int number, bool isLocked, bool animate) {
    Init(number, isLocked, animate,
         isLocked ? 0 : PlayerProgressManager::GetStageStars(gameMode, stageMode, number));
}

void StageButton::Init(int number, bool isLocked, bool animate, int stars) {
    stageNumber = number;
    if (numberText) {
        auto [end, error] = std::to_chars(digits, digits + sizeof(digits) - 1, number);
        *end = '\0';
        (void)error;
        if (numberText->GetText() != digits)
            numberText->SetText(digits);
    }
    if (starController)
        starController->HideStars();
    locked = isLocked;
    if (locked) {
        if (image) {
            image->SetSprite(lockedImage);
            image->SetColor(lockedColor);
        }
        if (numberText)
            numberText->GetGameObject().SetActive(false);
        if (lockImage)
            lockImage->SetActive(true);
        if (starController)
            starController->Hide();
        return;
    }
    if (image) {
        image->SetSprite(defaultImage);
        image->SetColor(defaultColor);
    }
    if (numberText)
        numberText->GetGameObject().SetActive(true);
    if (lockImage)
        lockImage->SetActive(false);
    if (starController)
        starController->ShowStars(stars, animate, false);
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
    if (stageManager != nullptr && stageManager->GetStageMode() == StageMode::TimeAttack) {
        UIManager::Show<StageOptionsPopup>(std::make_shared<StageOptionsPopupParameter>(stageNumber, locked));
    } else if (!locked) {
        if (GameManager* gameManager = GameManager::GetInstance())
            gameManager->GoToGame(stageNumber);
    }
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlayClickSound();
}
