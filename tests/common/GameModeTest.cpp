/*
 * Checks the cycle of game modes in both directions, and one mode's name, with a table of
 * neighbours.
 */
#include <gtest/gtest.h>

#include "common/GameMode.h"

namespace {

TEST(GameModeTest, NextAndPreviousWrapAround) {
    struct Case {
        GameMode mode, next, previous;
    };
    // The last row casts zero to a mode and expects the same neighbours as Kanji: Hiragana after
    // it and Katakana before it.
    for (const Case& c : {Case{GameMode::Hiragana, GameMode::Katakana, GameMode::Kanji},
                          Case{GameMode::Katakana, GameMode::Kanji, GameMode::Hiragana},
                          Case{GameMode::Kanji, GameMode::Hiragana, GameMode::Katakana},
                          Case{static_cast<GameMode>(0), GameMode::Hiragana, GameMode::Katakana}}) {
        EXPECT_EQ(GameModeExtension::GetNext(c.mode), c.next);
        EXPECT_EQ(GameModeExtension::GetPrevious(c.mode), c.previous);
    }
    EXPECT_EQ(GameModeExtension::GetName(GameMode::Katakana), "Katakana");
}

}  // namespace
