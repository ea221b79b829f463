/*
 * Fills the settings screen and passes its events on to the setting sections and the stored
 * leaderboard name. Init prepares the general and language sections and listens for a language
 * choice, which refreshes the screen. Show looks up the texts and reloads the name on each
 * opening. Parts are tested before use, so a screen built without one of them still works.
 */
#include "ui/SettingsScreen.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "settings/SettingsController.h"
#include "social/LeaderboardName.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void SettingsScreen::Init() {
    UIScreen::Init();
    if (parts.generalSetting)
        parts.generalSetting->Init();
    if (parts.languageSetting) {
        parts.languageSetting->Init();
        parts.languageSetting->LanguageSelected.Add(this, [this] { OnLanguageSelected(); });
    }
}

void SettingsScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    if (parts.titleText)
        parts.titleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.title")));
    if (parts.restoreDefaultButtonText)
        parts.restoreDefaultButtonText->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.restore-default")));
    if (parts.generalSetting)
        parts.generalSetting->Show();
    if (parts.audioSetting)
        parts.audioSetting->Show();
    if (parts.languageSetting)
        parts.languageSetting->Show();
    if (parts.leaderboardNameTitle)
        parts.leaderboardNameTitle->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.leaderboard-name")));
    if (engine::InputField* field = parts.leaderboardName.Get()) {
        // The limit is set before the value, so the stored name enters a field that already has
        // its limit.
        field->SetCharacterLimit(LeaderboardName::MaxCharacters);
        field->SetValue(LeaderboardName::Get());
    }
}

void SettingsScreen::OnLeaderboardNameChanged(const std::string& name) {
    LeaderboardName::Set(name);
}

void SettingsScreen::OnBackButtonClick() {
    UIManager::BackToPreviousScreen();
}

void SettingsScreen::OnRestoreDefaultButtonClick() {
    // The controller goes first, so a section that reads the settings back while restoring finds
    // what the controller has set. The name field is not refilled here; Show does that.
    SettingsController::RestoreDefault();
    if (parts.generalSetting)
        parts.generalSetting->RestoreDefault();
    if (parts.languageSetting)
        parts.languageSetting->RestoreDefault();
    if (parts.audioSetting)
        parts.audioSetting->RestoreDefault();
}

void SettingsScreen::OnLanguageSelected() {
    RefreshUI();
}
