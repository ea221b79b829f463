#pragma once

#include <cstdint>
#include <string>

// Hiragana and katakana share the kana tables and stage lists; any other value plays as kanji.
enum class GameMode : std::int32_t { Hiragana = 1, Katakana = 2, Kanji = 3 };

// Steps through the game modes in a cycle.
class GameModeExtension {
public:
    static GameMode GetNext(GameMode gameMode);
    static GameMode GetPrevious(GameMode gameMode);
    // The member name as spelled ("Hiragana"), the decimal value for anything else; part of progress keys.
    static std::string GetName(GameMode gameMode);
};
