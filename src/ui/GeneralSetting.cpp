/*
 * Connects four gameplay switches with the stored settings. Init gives each switch its label key
 * and stored value and subscribes a handler that writes later changes back through
 * SettingsController. Show and RestoreDefault read the settings again and bring the switches in
 * line, so no copy of a value is kept here. Init is meant to run once and before the others, since
 * another run would subscribe the handlers again.
 */
#include "ui/GeneralSetting.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "settings/SettingsController.h"

// Each switch is subscribed after its Init, so showing the stored value does not store it again.
void GeneralSetting::Init() {
    // A layout may leave a switch out: each one is tested on its own, so the others are still set
    // up.
    if (UIToggle* toggle = parts.showKanjiReading.Get()) {
        toggle->Init("settings.general.show-kanji-reading", SettingsController::IsShowKanjiReadingEnabled(),
                     true);
        // The handler captures nothing, because the setter is static and the new value comes as
        // the argument.
        toggle->ToggleValueChanged.Add(
            this, [](bool value) { SettingsController::SetShowKanjiReadingEnabled(value); });
    }
    if (UIToggle* toggle = parts.playWithRomajiToggle.Get()) {
        toggle->Init("settings.general.play-with-romaji", SettingsController::IsPlayWithRomaji(), true);
        toggle->ToggleValueChanged.Add(this,
                                       [](bool value) { SettingsController::SetPlayWithRomaji(value); });
    }
    if (UIToggle* toggle = parts.showSingleOptionForNewKanaKanji.Get()) {
        toggle->Init("settings.general.show-single-option-for-new-kana-kanji",
                     SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned(), true);
        toggle->ToggleValueChanged.Add(
            this, [](bool value) { SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(value); });
    }
    if (UIToggle* toggle = parts.showRightAnswerAfterMistake.Get()) {
        toggle->Init("settings.general.show-right-answer-after-mistake",
                     SettingsController::IsShowRightAnswerAfterMistake(), true);
        toggle->ToggleValueChanged.Add(
            this, [](bool value) { SettingsController::SetShowRightAnswerAfterMistake(value); });
    }
}

// Texts are fetched at every showing, so the title follows a language changed in the meantime.
void GeneralSetting::Show() {
    if (parts.generalSectionTitle)
        parts.generalSectionTitle->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.general.title")));
    // The switches show what is stored now, whoever changed it since the screen was built.
    if (parts.showKanjiReading)
        parts.showKanjiReading->SetIsOnWithoutNotify(SettingsController::IsShowKanjiReadingEnabled());
    // Setting the value with a notification would run the handler from Init and write back what
    // was just read.
    if (parts.playWithRomajiToggle)
        parts.playWithRomajiToggle->SetIsOnWithoutNotify(SettingsController::IsPlayWithRomaji());
    if (parts.showSingleOptionForNewKanaKanji)
        parts.showSingleOptionForNewKanaKanji->SetIsOnWithoutNotify(
            SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
    if (parts.showRightAnswerAfterMistake)
        parts.showRightAnswerAfterMistake->SetIsOnWithoutNotify(
            SettingsController::IsShowRightAnswerAfterMistake());
    // The list holds pointers to the references, so none is copied, and each is tested for a
    // missing switch inside the loop. The values are already set when the switches are shown.
    for (const auto* toggle : {&parts.showKanjiReading, &parts.playWithRomajiToggle,
                               &parts.showSingleOptionForNewKanaKanji, &parts.showRightAnswerAfterMistake}) {
        if (*toggle)
            (*toggle)->Show();
    }
}

// Resets no setting itself: it reads what is stored and moves the switches there, so the defaults
// must be back in SettingsController before this call. If play with romaji is then stored as
// false, a switch standing on goes off.
void GeneralSetting::RestoreDefault() {
    if (parts.showKanjiReading)
        parts.showKanjiReading->SetValue(SettingsController::IsShowKanjiReadingEnabled());
    if (parts.playWithRomajiToggle)
        parts.playWithRomajiToggle->SetValue(SettingsController::IsPlayWithRomaji());
    if (parts.showSingleOptionForNewKanaKanji)
        parts.showSingleOptionForNewKanaKanji->SetValue(
            SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
    if (parts.showRightAnswerAfterMistake)
        parts.showRightAnswerAfterMistake->SetValue(SettingsController::IsShowRightAnswerAfterMistake());
}
