/*
 * Starts the romaji picker when one is set and plays kana sounds in the current game mode.
 */
#include "ingame/InGameUI.h"

#include "alphabet/SymbolSound.h"
#include "game/GameManager.h"

void InGameUI::Play() {
    if (romajiPicker)
        romajiPicker->Play();
}

void InGameUI::PlayKanaSound(const std::string& romaji) {
    if (GameManager* gameManager = GameManager::GetInstance())
        SymbolSound::Play(gameManager->GetGameMode(), romaji);
}
