/*
 * Declares the popup for a single stage and the parameter that tells it which one. The opener
 * builds the parameter from a number and a lock state, Show copies both into the popup, and the
 * handlers and getters use the copies.
 */
#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uikit/IUIScreenParameter.h"
#include "uikit/PopupScreen.h"

class StageOptionsPopupParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    StageOptionsPopupParameter(int stageNumber, bool stageLocked)
        : stageNumber(stageNumber), stageLocked(stageLocked) {}
    int GetStageNumber() const { return stageNumber; }
    bool IsStageLocked() const { return stageLocked; }

private:
    int stageNumber;
    bool stageLocked;
};

// Opened by a time-attack stage: play it (unless locked) or look at its leaderboard (always).
class StageOptionsPopup : public PopupScreen {
public:
    static constexpr ScreenName Name{"StageOptionsPopup"};

    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> playButtonText;
        engine::Ref<engine::Text> leaderboardButtonText;
        engine::Ref<engine::Image> playButtonImage;
        // Show picks one of these two tints for the play button on each opening.
        engine::Color unlockButtonColor;
        engine::Color lockButtonColor;
        engine::Ref<engine::GameObject> lockIcon;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    // The flag is ignored, so the popup closes in the same way whoever asks.
    void OnBackButtonClick(bool deviceButton = false) override;
    void OnCloseButtonClick();
    void OnPlayButtonClick();
    void OnLeaderboardButtonClick();

    int GetStageNumber() const { return stageNumber; }
    bool IsStageLocked() const { return stageLocked; }

private:
    // Both keep their last values when Show gets no parameter of the expected type.
    bool stageLocked = false;
    int stageNumber = 0;
};
