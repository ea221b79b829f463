/*
 * Keeps the player's settings in memory and in the persistent store. Init fills them from stored
 * values, falling back to the defaults asset, and each setter updates both places at once. Reset
 * clears only the memory, so Init has to run again before the stored choices are seen.
 */
#include "settings/SettingsController.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "persistence/PersistenceManager.h"

using Com::BriskoGameStudio::Persistence::PersistenceManager;

namespace {

// A stored false still counts as a choice; the fallback is used only when the key is absent.
bool StoredOr(const char* key, bool fallback) {
    return PersistenceManager::Contains(key) ? PersistenceManager::GetBool(key) : fallback;
}

}  // namespace

void SettingsController::Init() {
    // Read, not written: a player who never turns it on keeps the store as it was.
    showRightAnswerAfterMistake = StoredOr(ShowRightAnswerAfterMistakeKey, false);
    // Without the asset Init stops here, so the three settings below keep their present values
    // even if the store holds others.
    settingsDefaultConfig = engine::Resources::Load<SettingsDefaultConfig>(SettingsDefaultConfigPath);
    if (!settingsDefaultConfig) {
        engine::Debug::LogWarning(
            "[SettingsController]: {Init} Não foi possível encontrar o arquivo contendo os valores padrão "
            "das "
            "configurações no caminho: Settings/SettingsDefaultConfig. As configurações podem não ser "
            "inicializadas corretamente.");
        return;
    }
    // Going through the setters writes the defaults into the store on the first run. From then on
    // the stored value wins, and a later change of the asset does not reach that player until
    // RestoreDefault.
    SetPlayWithRomaji(StoredOr(PlayWithRomajiKey, settingsDefaultConfig->IsPlayWithRomaji()));
    SetShowKanjiReadingEnabled(
        StoredOr(ShowkanjiReadingEnabledKey, settingsDefaultConfig->IsShowKanjiReadingEnabled()));
    SetShowSingleOptionWhileSymbolIsNotLearned(
        StoredOr(ShowSingleOptionWhileSymbolIsNotLearnedKey,
                 settingsDefaultConfig->IsShowSingleOptionWhileSymbolIsNotLearned()));
}

void SettingsController::SetPlayWithRomaji(bool value) {
    playWithRomaji = value;
    PersistenceManager::SetBool(PlayWithRomajiKey, value);
}

void SettingsController::SetShowKanjiReadingEnabled(bool value) {
    showKanjiReadingEnabled = value;
    PersistenceManager::SetBool(ShowkanjiReadingEnabledKey, value);
}

void SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(bool value) {
    showSingleOptionWhileSymbolIsNotLearned = value;
    PersistenceManager::SetBool(ShowSingleOptionWhileSymbolIsNotLearnedKey, value);
}

void SettingsController::SetShowRightAnswerAfterMistake(bool value) {
    showRightAnswerAfterMistake = value;
    PersistenceManager::SetBool(ShowRightAnswerAfterMistakeKey, value);
}

// Usable before Init or without the asset, when the fixed fallback volume is returned.
float SettingsController::GetSoundEffectsDefaultVolume() {
    return settingsDefaultConfig ? settingsDefaultConfig->GetSoundEffectsDefaultVolume()
                                 : SettingsDefaultConfig::FallbackSoundEffectsVolume;
}

float SettingsController::GetKanaAudioDefaultVolume() {
    return settingsDefaultConfig ? settingsDefaultConfig->GetKanaAudioDefaultVolume()
                                 : SettingsDefaultConfig::FallbackKanaAudioVolume;
}

void SettingsController::RestoreDefault() {
    // This setting's default is a fixed false, so it is restored even without the asset. It is
    // written only when it is on, which keeps an untouched store free of the key.
    if (showRightAnswerAfterMistake)
        SetShowRightAnswerAfterMistake(false);
    // With no defaults loaded, the other three settings stay as the player left them.
    if (!settingsDefaultConfig)
        return;
    SetShowKanjiReadingEnabled(settingsDefaultConfig->IsShowKanjiReadingEnabled());
    SetPlayWithRomaji(settingsDefaultConfig->IsPlayWithRomaji());
    SetShowSingleOptionWhileSymbolIsNotLearned(
        settingsDefaultConfig->IsShowSingleOptionWhileSymbolIsNotLearned());
}

// Nothing is written here, unlike in the setters. Dropping the defaults also sends both volumes
// back to their fallbacks until the next Init.
void SettingsController::Reset() {
    playWithRomaji = false;
    showKanjiReadingEnabled = false;
    showSingleOptionWhileSymbolIsNotLearned = false;
    showRightAnswerAfterMistake = false;
    settingsDefaultConfig.reset();
}
