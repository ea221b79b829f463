/*
 * Asks the player whether to go on or leave. Show puts localized texts on the labels bound by
 * Wire; after that the confirm button ends the application, while the close and back buttons only
 * hide the popup.
 */
#include "ui/ExitPopup.h"

#include "engine/Application.h"
#include "localization/LocalizationManager.h"

void ExitPopup::Wire(const Parts& parts) {
    titleText.Reset(parts.titleText);
    descriptionText.Reset(parts.descriptionText);
    keepPlayingButtonText.Reset(parts.keepPlayingButtonText);
    takeBreakButtonText.Reset(parts.takeBreakButtonText);
}

void ExitPopup::Show(UIScreenParameterPtr parameters) {
    PopupScreen::Show(std::move(parameters));
    if (titleText)
        titleText->SetText(LocalizationManager::GetText("exit.title"));
    if (descriptionText)
        descriptionText->SetText(LocalizationManager::GetText("exit.description"));
    if (keepPlayingButtonText)
        keepPlayingButtonText->SetText(LocalizationManager::GetText("exit.keep-playing-button"));
    if (takeBreakButtonText)
        takeBreakButtonText->SetText(LocalizationManager::GetText("exit.take-break-button"));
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
