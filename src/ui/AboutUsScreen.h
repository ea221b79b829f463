#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "uikit/UIScreen.h"

// Who made the game, what it ships that others made (fonts, the speech voice) under which licences, and
// ways to support it.
class AboutUsScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name{"AboutUs"};
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> gameDesignTitleText;
        engine::Ref<engine::Text> gameDevelopmentTitleText;
        engine::Ref<engine::Text> gameVoicesTitleText;
        engine::Ref<engine::Text> supportUsTitleText;
        engine::Ref<engine::Text> reviewButtonText;
        engine::Ref<engine::Text> shareButtonText;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void OnReviewButtonClick();
    void OnShareButtonClick();
    // The on-screen back button. It hides the device key's OnBackButtonClick(bool) on purpose: the
    // device key does nothing here.
    void OnBackButtonClick();
};
