/*
 * Chooses the symbol table that belongs to a game mode, for the mode's icon or for a romaji
 * lookup.
 */
#include "alphabet/GameModeAlphabet.h"

#include "alphabet/Hiragana.h"
#include "alphabet/Kanji.h"
#include "alphabet/Katakana.h"

std::string GameModeAlphabet::GetIcon(GameMode gameMode) {
    if (gameMode == GameMode::Kanji)
        return Kanji::Icon;
    // Any mode other than Kanji and Hiragana lands on the katakana table here, whereas in Find it
    // lands on the kanji table.
    const KanaProperty* a =
        gameMode == GameMode::Hiragana ? Hiragana::GetKana(Kana::A) : Katakana::GetKana(Kana::A);
    return a != nullptr ? a->GetSymbol() : "";
}

const IAlphabetProperty* GameModeAlphabet::Find(GameMode gameMode, const std::string& romaji) {
    if (gameMode == GameMode::Hiragana)
        return Hiragana::GetKana(romaji);
    if (gameMode == GameMode::Katakana)
        return Katakana::GetKana(romaji);
    return Kanji::GetKanji(romaji);
}
