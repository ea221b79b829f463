#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "uikit/PopupScreen.h"

// Asked by the menu's back key: keep playing, or take a break and leave the game.
class ExitPopup : public PopupScreen {
public:
    static constexpr ScreenName Name{"ExitPopup"};
    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> keepPlayingButtonText;
        engine::Ref<engine::Text> takeBreakButtonText;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void OnConfirmButtonClick();
    void OnCloseButtonClick();
    void OnBackButtonClick(bool deviceButton = false) override;
};
