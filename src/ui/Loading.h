/*
 * A screen that keeps a reference to the loading text animation handed over at construction and
 * overrides Show alone, leaving closing and the back key as UIScreen has them.
 */
#pragma once

#include "engine/Ref.h"
#include "game/GameScreens.h"
#include "ui/LoadingTextAnimation.h"
#include "uikit/UIScreen.h"

// The screen shown while the game starts its services.
class Loading : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::Loading;
    explicit Loading(LoadingTextAnimation* loadingTextAnimation)
        : loadingTextAnimation(loadingTextAnimation) {}

    void Show(Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr parameters = nullptr) override;

private:
    engine::Ref<LoadingTextAnimation> loadingTextAnimation;
};
