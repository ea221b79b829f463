/*
 * Gives a mode's icon: Kanji has a constant, the other modes look up Kana::A, and a missing row
 * yields empty text.
 */
#include "alphabet/GameModeIcon.h"

#include "alphabet/Hiragana.h"
#include "alphabet/Kanji.h"
#include "alphabet/Katakana.h"

std::string GameModeIcon::GetSymbol(GameMode gameMode) {
    if (gameMode == GameMode::Kanji)
        return Kanji::Icon;
    const KanaProperty* a =
        gameMode == GameMode::Hiragana ? Hiragana::GetKana(Kana::A) : Katakana::GetKana(Kana::A);
    return a != nullptr ? a->GetSymbol() : "";
}
