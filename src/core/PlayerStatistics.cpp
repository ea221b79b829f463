/*
 * Keeps one flag per romaji and alphabet in PersistenceManager, under a key made of the romaji
 * plus that alphabet's suffix. Getter and setter must build the same key, so changing a suffix
 * loses sight of flags saved before.
 */
#include "core/PlayerStatistics.h"

#include "persistence/PersistenceManager.h"

using Com::BriskoGameStudio::Persistence::PersistenceManager;

bool PlayerStatistics::IsHiraganaRomajiLearned(const std::string& romaji) {
    // For "ka" the key is "ka-hiragana-romaji-learned".
    return PersistenceManager::GetBool(romaji + HiraganaLearnedKeySuffix);
}

bool PlayerStatistics::IsKatakanaRomajiLearned(const std::string& romaji) {
    return PersistenceManager::GetBool(romaji + KatakanaLearnedKeySuffix);
}

bool PlayerStatistics::IsKanjiRomajiLearned(const std::string& romaji) {
    return PersistenceManager::GetBool(romaji + KanjiLearnedKeySuffix);
}

void PlayerStatistics::SetHiraganaRomajiAsLearned(const std::string& romaji) {
    PersistenceManager::SetBool(romaji + HiraganaLearnedKeySuffix, true);
}

void PlayerStatistics::SetKatakanaRomajiAsLearned(const std::string& romaji) {
    PersistenceManager::SetBool(romaji + KatakanaLearnedKeySuffix, true);
}

void PlayerStatistics::SetKanjiRomajiAsLearned(const std::string& romaji) {
    PersistenceManager::SetBool(romaji + KanjiLearnedKeySuffix, true);
}
