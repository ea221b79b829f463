/*
 * Plays the kana recording for a romaji in the hiragana and katakana modes; an unknown romaji or
 * an absent audio manager means silence.
 */
#include "alphabet/SymbolSound.h"

#include "alphabet/KanaAudioManager.h"
#include "alphabet/KanaHelper.h"

void SymbolSound::Play(GameMode gameMode, const std::string& romaji) {
    if (gameMode != GameMode::Hiragana && gameMode != GameMode::Katakana)
        return;
    Kana kana = KanaHelper::FromRomaji(romaji);
    if (kana == Kana::Unknown)
        return;
    if (KanaAudioManager* audio = KanaAudioManager::GetInstance())
        audio->Play(kana);
}
