#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "uikit/IUIScreenParameter.h"
#include "uikit/PopupScreen.h"

// What waits for the player's yes: the post of the result just made.
class LeaderboardNamePopupParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    explicit LeaderboardNamePopupParameter(std::function<void()> onConfirmed)
        : onConfirmed(std::move(onConfirmed)) {}
    const std::function<void()>& GetOnConfirmed() const { return onConfirmed; }

private:
    std::function<void()> onConfirmed;
};

// Asked before the first result goes to the online leaderboard: the name to show there, prefilled with
// the sign-in's, and that everyone will see it. Yes stores the name and the consent and lets the waiting
// post go; "not now" drops it, and the next result asks again.
class LeaderboardNamePopup : public PopupScreen {
public:
    static constexpr ScreenName Name{"LeaderboardNamePopup"};

    struct Parts {
        engine::Ref<engine::InputField> nameField;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void OnBackButtonClick(bool deviceButton = false) override;
    void OnShowButtonClick();
    void OnNotNowButtonClick();
};
