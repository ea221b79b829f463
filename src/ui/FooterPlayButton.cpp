/*
 * Keeps the balloon in step with the play button: it is hidden before either slide starts and
 * comes back in OnShowComplete, if the button is interactable at that moment.
 */
#include "ui/FooterPlayButton.h"

void FooterPlayButton::Hide() {
    ScreenFooterButton::Hide();
    HideBalloon();
}

void FooterPlayButton::PlayShowAnimation(float delay) {
    HideBalloon();
    ScreenFooterButton::PlayShowAnimation(delay);
}

void FooterPlayButton::PlayHideAnimation(float delay) {
    HideBalloon();
    ScreenFooterButton::PlayHideAnimation(delay);
}

void FooterPlayButton::OnShowComplete() {
    if (button && button->GetInteractable())
        ShowBalloon();
}

// Changes only the button: the balloon waits for the next completed slide.
void FooterPlayButton::EnableClick() {
    if (button)
        button->SetInteractable(true);
}

void FooterPlayButton::DisableClick() {
    if (button)
        button->SetInteractable(false);
}

void FooterPlayButton::ShowBalloon() {
    if (nextStageBalloon)
        nextStageBalloon->Show();
}

void FooterPlayButton::HideBalloon() {
    if (nextStageBalloon)
        nextStageBalloon->Hide();
}
