/*
 * Shows the table button with the icon of the given game mode, and in the derived button also with
 * an upper-case caption.
 */
#include "ui/KanaKanjiTableIconButton.h"

#include "alphabet/GameModeAlphabet.h"
#include "common/GameMode.h"
#include "localization/GameModeName.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void KanaKanjiTableIconButton::Show(GameMode gameMode) {
    GetGameObject().SetActive(true);
    if (!iconText)
        return;
    iconText->SetText(GameModeAlphabet::GetIcon(gameMode));
}

void KanaKanjiTableIconButton::Hide() {
    GetGameObject().SetActive(false);
}

void KanaKanjiTableButton::Show(GameMode gameMode) {
    // Activates the object and sets the icon first, so both happen even when there is no caption
    // text.
    KanaKanjiTableIconButton::Show(gameMode);
    if (!kanaKanjiNameText)
        return;
    std::string alphabet = GameModeName::GetText(gameMode);
    kanaKanjiNameText->SetText(
        TextCase::ToUpper(LocalizationManager::GetText("stages.kana-table", alphabet)));
}
