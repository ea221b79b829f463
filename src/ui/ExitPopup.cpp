#include "ui/ExitPopup.h"

#include "engine/Application.h"
#include "localization/LocalizationManager.h"

void ExitPopup::Show(UIScreenParameterPtr parameters) {
    PopupScreen::Show(std::move(parameters));
    if (parts.titleText)
        parts.titleText->SetText(LocalizationManager::GetText("exit.title"));
    if (parts.descriptionText)
        parts.descriptionText->SetText(LocalizationManager::GetText("exit.description"));
    if (parts.keepPlayingButtonText)
        parts.keepPlayingButtonText->SetText(LocalizationManager::GetText("exit.keep-playing-button"));
    if (parts.takeBreakButtonText)
        parts.takeBreakButtonText->SetText(LocalizationManager::GetText("exit.take-break-button"));
}

// The run loop ends at the next frame; the program then closes the store and the window on its way out.
void ExitPopup::OnConfirmButtonClick() {
    engine::Application::Quit();
}

void ExitPopup::OnCloseButtonClick() {
    Hide();
}

// The flag is ignored: the device key and an on-screen back button both mean keep playing.
void ExitPopup::OnBackButtonClick(bool) {
    Hide();
}
