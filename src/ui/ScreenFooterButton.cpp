/*
 * Switches a footer button on and off and slides its rect vertically with tweens. Visibility and
 * motion are separate: the animations move only buttonRect and leave the active flag alone.
 */
#include "ui/ScreenFooterButton.h"

#include "engine/Tween.h"

namespace tween = engine::tween;

void ScreenFooterButton::Show() {
    GetGameObject().SetActive(true);
}

void ScreenFooterButton::Hide() {
    GetGameObject().SetActive(false);
}

bool ScreenFooterButton::IsVisible() const {
    return GetGameObject().IsActiveSelf();
}

// Parks the rect at HiddenY, then tweens it from SlideFromY (-300) to 0 after the delay.
// OnShowComplete runs once the slide ends.
void ScreenFooterButton::PlayShowAnimation(float delay) {
    engine::GameObject* rect = buttonRect.Get();
    if (rect == nullptr)
        return;
    tween::Cancel(*rect);
    rect->GetRectTransform().SetAnchoredPositionY(HiddenY);
    tween::MoveY(*rect, 0.0f, SlideDuration)
        .SetFrom(SlideFromY)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OnShowComplete(); });
}

void ScreenFooterButton::PlayHideAnimation(float delay) {
    engine::GameObject* rect = buttonRect.Get();
    if (rect == nullptr)
        return;
    // An unfinished show slide would otherwise keep driving the same Y.
    tween::Cancel(*rect);
    tween::MoveY(*rect, HiddenY, SlideDuration).SetFrom(0.0f).SetDelay(delay).SetEase(engine::Ease::OutBack);
}
