#pragma once

#include <string>

// Which romaji the player has answered correctly at least once, per alphabet, kept as flags.
class PlayerStatistics {
public:
    static constexpr const char* HiraganaLearnedKeySuffix = "-hiragana-romaji-learned";
    static constexpr const char* KatakanaLearnedKeySuffix = "-katakana-romaji-learned";
    static constexpr const char* KanjiLearnedKeySuffix = "-kanji-romaji-learned";

    static bool IsHiraganaRomajiLearned(const std::string& romaji);
    static bool IsKatakanaRomajiLearned(const std::string& romaji);
    static bool IsKanjiRomajiLearned(const std::string& romaji);
    static void SetHiraganaRomajiAsLearned(const std::string& romaji);
    static void SetKatakanaRomajiAsLearned(const std::string& romaji);
    static void SetKanjiRomajiAsLearned(const std::string& romaji);
};
