/*
 * Connects the settings screen's titles and its three sections to the localization and settings
 * code. Init prepares the sections and listens for a language choice, Show refreshes the texts and
 * passes the call on to each section, and the restore button resets the controller and then the
 * sections. Each wired part is tested before use, so a layout may leave some out.
 */
#include "ui/SettingsScreen.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "settings/SettingsController.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void SettingsScreen::Wire(const Parts& parts) {
    titleText.Reset(parts.titleText);
    restoreDefaultButtonText.Reset(parts.restoreDefaultButtonText);
    generalSetting.Reset(parts.generalSetting);
    audioSetting.Reset(parts.audioSetting);
    languageSetting.Reset(parts.languageSetting);
}

void SettingsScreen::Init() {
    UIScreen::Init();
    if (generalSetting)
        generalSetting->Init();
    if (languageSetting) {
        languageSetting->Init();
        // Subscribed in Init rather than Show, so reopening the screen does not add another
        // handler.
        languageSetting->LanguageSelected.Add(this, [this] { OnLanguageSelected(); });
    }
}

void SettingsScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    // The texts are looked up on every Show, so they follow the language in force when the screen
    // opens.
    if (titleText)
        titleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.title")));
    if (restoreDefaultButtonText)
        restoreDefaultButtonText->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.restore-default")));
    if (generalSetting)
        generalSetting->Show();
    if (audioSetting)
        audioSetting->Show();
    if (languageSetting)
        languageSetting->Show();
}

void SettingsScreen::OnBackButtonClick() {
    UIManager::BackToPreviousScreen();
}

void SettingsScreen::OnRestoreDefaultButtonClick() {
    // The controller is reset before the sections, so their own RestoreDefault calls run after it.
    SettingsController::RestoreDefault();
    if (generalSetting)
        generalSetting->RestoreDefault();
    if (languageSetting)
        languageSetting->RestoreDefault();
    if (audioSetting)
        audioSetting->RestoreDefault();
}

void SettingsScreen::OnLanguageSelected() {
    RefreshUI();
}
