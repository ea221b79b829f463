/*
 * Starts the loading text animation, if there is one, whenever the screen is shown.
 */
#include "ui/Loading.h"

void Loading::Show(Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    if (LoadingTextAnimation* animation = loadingTextAnimation.Get())
        animation->Show();
}
