#include "ui/FooterMenu.h"

// Hidden buttons take no step, so the visible ones follow each other without a gap.
void FooterMenu::Show() {
    int k = 0;
    for (const auto& button : buttons) {
        if (button && button->IsVisible())
            button->PlayShowAnimation(static_cast<float>(k++) * StepDelay);
    }
}

void FooterMenu::Hide() {
    int k = 0;
    for (const auto& button : buttons) {
        if (button && button->IsVisible())
            button->PlayHideAnimation(static_cast<float>(k++) * StepDelay);
    }
}
