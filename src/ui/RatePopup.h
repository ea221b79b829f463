#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "uikit/PopupScreen.h"

// The game's own request for a rating, when the platform's review flow cannot be used.
class RatePopup : public PopupScreen {
public:
    static constexpr ScreenName Name = GameScreens::RatePopup;
    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> subtitleText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> reviewButtonText;
        engine::Ref<engine::Text> reviewLaterButtonText;
    };
    // Filled once by the builder.
    Parts parts;

    // Overrides the base popup's Show; the parameter may be left out.
    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void OnRateButtonClick();
    void OnRateLaterButtonClick();
};
