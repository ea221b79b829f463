/*
 * Starts the view's picker if one was set, and plays a romaji's sound only in the hiragana and
 * katakana modes, staying silent for a romaji that maps to no kana.
 */
#include "ingame/InGameUI.h"

#include "alphabet/KanaAudioManager.h"
#include "alphabet/KanaHelper.h"
#include "game/GameManager.h"

void InGameUI::Play() {
    if (romajiPicker)
        romajiPicker->Play();
}

void InGameUI::PlayKanaSound(const std::string& romaji) {
    GameManager* gameManager = GameManager::GetInstance();
    if (gameManager == nullptr || (!gameManager->IsHiragana() && !gameManager->IsKatakana()))
        return;
    Kana kana = KanaHelper::FromRomaji(romaji);
    if (kana == Kana::Unknown)
        return;
    if (KanaAudioManager* audio = KanaAudioManager::GetInstance())
        audio->Play(kana);
}
