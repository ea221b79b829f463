/*
 * Declares a screen that receives its text animation at construction and starts it each time the
 * screen is shown, after the base screen's own Show.
 */
#pragma once

#include "engine/Ref.h"
#include "ui/LoadingTextAnimation.h"
#include "uikit/UIScreen.h"

// The screen shown while the game starts its services.
class Loading : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    explicit Loading(LoadingTextAnimation* loadingTextAnimation)
        : loadingTextAnimation(loadingTextAnimation) {}

    void Show(Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr parameters = nullptr) override;

private:
    engine::Ref<LoadingTextAnimation> loadingTextAnimation;
};
