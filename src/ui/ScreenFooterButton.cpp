/*
 * Slides a footer button's rectangle between its rest height and points below it. SetButtonRect
 * must come first, with the rectangle already in its final place, because both slides count from
 * the height it records. Show and Hide only switch the object on and off and move nothing.
 */
#include "ui/ScreenFooterButton.h"

#include "engine/Tween.h"

namespace tween = engine::tween;

void ScreenFooterButton::SetButtonRect(engine::GameObject* rect) {
    buttonRect.Reset(rect);
    restY = rect != nullptr ? rect->GetRectTransform().GetAnchoredPosition().y : 0.0f;
}

void ScreenFooterButton::Show() {
    GetGameObject().SetActive(true);
}

void ScreenFooterButton::Hide() {
    GetGameObject().SetActive(false);
}

bool ScreenFooterButton::IsVisible() const {
    return GetGameObject().IsActiveSelf();
}

void ScreenFooterButton::PlayShowAnimation(float delay) {
    engine::GameObject* rect = buttonRect.Get();
    if (rect == nullptr)
        return;
    tween::Cancel(*rect);
    // Parked low before the delayed slide begins: with restY at 100 it waits at -400, then the
    // tween runs from -200 up to 100.
    rect->GetRectTransform().SetAnchoredPositionY(restY + HiddenY);
    tween::MoveY(*rect, restY, SlideDuration)
        .SetFrom(restY + SlideFromY)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OnShowComplete(); });
}

void ScreenFooterButton::PlayHideAnimation(float delay) {
    engine::GameObject* rect = buttonRect.Get();
    if (rect == nullptr)
        return;
    tween::Cancel(*rect);
    tween::MoveY(*rect, restY + HiddenY, SlideDuration)
        .SetFrom(restY)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack);
}
