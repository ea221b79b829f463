/*
 * Links three switches to the stored gameplay settings. Init gives each switch its label key and
 * stored value, then subscribes a handler that writes later changes back. Show refreshes the
 * switches without notifying those handlers, and RestoreDefault copies the settings to them once
 * more. Wire must come before Init, because a switch that is not bound yet is skipped and gets no
 * handler.
 */
#include "ui/GeneralSetting.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "settings/SettingsController.h"

void GeneralSetting::Wire(const Parts& parts) {
    generalSectionTitle.Reset(parts.generalSectionTitle);
    showKanjiReading.Reset(parts.showKanjiReading);
    playWithRomajiToggle.Reset(parts.playWithRomajiToggle);
    showSingleOptionForNewKanaKanji.Reset(parts.showSingleOptionForNewKanaKanji);
}

// Each switch is subscribed after its Init, so showing the stored value does not store it again.
void GeneralSetting::Init() {
    if (UIToggle* toggle = showKanjiReading.Get()) {
        toggle->Init("settings.general.show-kanji-reading", SettingsController::IsShowKanjiReadingEnabled(),
                     true);
        // The handler captures nothing and calls a static setter, so it does not depend on the
        // fields of this object.
        toggle->ToggleValueChanged.Add(
            this, [](bool value) { SettingsController::SetShowKanjiReadingEnabled(value); });
    }
    if (UIToggle* toggle = playWithRomajiToggle.Get()) {
        toggle->Init("settings.general.play-with-romaji", SettingsController::IsPlayWithRomaji(), true);
        toggle->ToggleValueChanged.Add(this,
                                       [](bool value) { SettingsController::SetPlayWithRomaji(value); });
    }
    // On and off pass unchanged in both directions: a switch that is on means one option is shown
    // until the symbol is learned.
    if (UIToggle* toggle = showSingleOptionForNewKanaKanji.Get()) {
        toggle->Init("settings.general.show-single-option-for-new-kana-kanji",
                     SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned(), true);
        toggle->ToggleValueChanged.Add(
            this, [](bool value) { SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(value); });
    }
}

void GeneralSetting::Show() {
    if (generalSectionTitle)
        generalSectionTitle->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.general.title")));
    // The switches show what is stored now, whoever changed it since the screen was built.
    if (showKanjiReading)
        showKanjiReading->SetIsOnWithoutNotify(SettingsController::IsShowKanjiReadingEnabled());
    if (playWithRomajiToggle)
        playWithRomajiToggle->SetIsOnWithoutNotify(SettingsController::IsPlayWithRomaji());
    if (showSingleOptionForNewKanaKanji)
        showSingleOptionForNewKanaKanji->SetIsOnWithoutNotify(
            SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
    // The list holds the addresses of the references, so none is copied. The first star reaches
    // the reference, which is tested for null before the toggle behind it is used.
    for (const auto* toggle : {&showKanjiReading, &playWithRomajiToggle, &showSingleOptionForNewKanaKanji}) {
        if (*toggle)
            (*toggle)->Show();
    }
}

// Resets no setting itself: it only reads what SettingsController holds, so the defaults must be
// stored there before this call. If SetValue notifies, the handler from Init just writes back the
// value that was read.
void GeneralSetting::RestoreDefault() {
    if (showKanjiReading)
        showKanjiReading->SetValue(SettingsController::IsShowKanjiReadingEnabled());
    if (playWithRomajiToggle)
        playWithRomajiToggle->SetValue(SettingsController::IsPlayWithRomaji());
    if (showSingleOptionForNewKanaKanji)
        showSingleOptionForNewKanaKanji->SetValue(
            SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
}
