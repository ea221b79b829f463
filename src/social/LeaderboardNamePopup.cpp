#include "social/LeaderboardNamePopup.h"

#include "social/LeaderboardName.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void LeaderboardNamePopup::Show(UIScreenParameterPtr parameters) {
    if (engine::InputField* field = parts.nameField.Get()) {
        field->SetCharacterLimit(LeaderboardName::MaxCharacters);
        field->SetValue(LeaderboardName::Get());
        field->Select();
    }
    PopupScreen::Show(std::move(parameters));
}

void LeaderboardNamePopup::OnBackButtonClick(bool) {
    OnNotNowButtonClick();
}

void LeaderboardNamePopup::OnShowButtonClick() {
    engine::InputField* field = parts.nameField.Get();
    // An empty name is no answer: the popup stays for a name.
    if (IsHidding() || field == nullptr || !LeaderboardName::Confirm(field->GetValue()))
        return;
    // Taken before hiding: the parameter is all that holds the waiting post.
    const auto* parameter = GetParametersAs<LeaderboardNamePopupParameter>();
    std::function<void()> post = parameter != nullptr ? parameter->GetOnConfirmed() : nullptr;
    UIManager::Hide(Name);
    if (post)
        post();
}

void LeaderboardNamePopup::OnNotNowButtonClick() {
    if (!IsHidding())
        UIManager::Hide(Name);
}
