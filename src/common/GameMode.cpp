/*
 * Both steps walk the ring Hiragana, Katakana, Kanji, so for these modes one undoes the other.
 */
#include "common/GameMode.h"

GameMode GameModeExtension::GetNext(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Hiragana:
            return GameMode::Katakana;
        case GameMode::Katakana:
            return GameMode::Kanji;
        // Kanji wraps round here, and a number outside the enum enters the ring at Hiragana.
        default:
            return GameMode::Hiragana;
    }
}

GameMode GameModeExtension::GetPrevious(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Hiragana:
            return GameMode::Kanji;
        case GameMode::Katakana:
            return GameMode::Hiragana;
        default:
            return GameMode::Katakana;
    }
}

std::string GameModeExtension::GetName(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Hiragana:
            return "Hiragana";
        case GameMode::Katakana:
            return "Katakana";
        case GameMode::Kanji:
            return "Kanji";
    }
    // Reached only by a number outside the enum: 7 gives "7".
    return std::to_string(static_cast<int>(gameMode));
}
