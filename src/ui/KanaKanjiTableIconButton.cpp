#include "ui/KanaKanjiTableIconButton.h"

#include "alphabet/Hiragana.h"
#include "alphabet/Kanji.h"
#include "alphabet/Katakana.h"
#include "common/AsciiUtils.h"
#include "common/GameMode.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void KanaKanjiTableIconButton::Show(GameMode gameMode) {
    GetGameObject().SetActive(true);
    if (!iconText)
        return;
    const KanaProperty* a = nullptr;
    if (gameMode == GameMode::Hiragana)
        a = Hiragana::GetKana(Kana::A);
    else if (gameMode != GameMode::Kanji)
        a = Katakana::GetKana(Kana::A);
    iconText->SetText(gameMode == GameMode::Kanji ? std::string(Kanji::Icon) : (a ? a->GetSymbol() : ""));
}

void KanaKanjiTableIconButton::Hide() {
    GetGameObject().SetActive(false);
}

void KanaKanjiTableButton::Show(GameMode gameMode) {
    KanaKanjiTableIconButton::Show(gameMode);
    if (!kanaKanjiNameText)
        return;
    std::string alphabet = LocalizationManager::GetText(
        "common." + AsciiUtils::ToLowerAscii(GameModeExtension::GetName(gameMode)));
    kanaKanjiNameText->SetText(
        TextCase::ToUpper(LocalizationManager::GetText("stages.kana-table", alphabet)));
}
