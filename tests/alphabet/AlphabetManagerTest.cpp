/*
 * Checks which romajis a window of levels makes available, first on the kana and kanji handlers
 * directly and then through the shared AlphabetManager. Init sets a window from a first to a last
 * level, and the lists, counts and random draws are then compared with it. The manager tests also
 * cover switching between the two modes.
 */
#include <gtest/gtest.h>

#include "alphabet/AlphabetManager.h"
#include "alphabet/KanaAlphabetHandler.h"
#include "alphabet/KanjiAlphabetHandler.h"
#include "support/TestEnvironment.h"

namespace {

using Romajis = std::vector<std::string>;

class AlphabetManagerTest : public sorabi::test::EngineTest {};

TEST_F(AlphabetManagerTest, KanaWindows) {
    KanaAlphabetHandler kana;
    // Before the first Init a handler offers nothing.
    EXPECT_EQ(kana.GetAvailableRomajisCount(), 0);
    kana.Init(1, 1);
    EXPECT_EQ(kana.GetAvailableRomajis(), (Romajis{"a", "i", "u", "e", "o"}));
    kana.Init(13, 13);
    EXPECT_EQ(kana.GetAvailableRomajis(), (Romajis{"ya", "yu", "yo"}));
    // Both ends are included: levels 6 and 7 give their two rows of five, in level order.
    kana.Init(6, 7);
    EXPECT_EQ(kana.GetAvailableRomajis(),
              (Romajis{"ta", "chi", "tsu", "te", "to", "da", "dji", "dzu", "de", "do"}));
    kana.Init(1, 15);
    EXPECT_EQ(kana.GetAvailableRomajisCount(), 71);
    EXPECT_EQ(kana.GetAvailableRomajis().back(), "n");
    EXPECT_TRUE(kana.IsRomajiAvailable("ka"));
    // The lookup is case-sensitive.
    EXPECT_FALSE(kana.IsRomajiAvailable("KA"));
}

TEST_F(AlphabetManagerTest, KanjiWindows) {
    KanjiAlphabetHandler kanji;
    kanji.Init(1, 15);
    const auto& all = kanji.GetAvailableRomajis();
    // An assertion that ends the test, since indexes up to 79 are read below.
    ASSERT_EQ(all.size(), 80u);
    EXPECT_EQ((Romajis{all[0], all[1], all[2]}), (Romajis{"ichi", "ni", "san"}));
    EXPECT_EQ((Romajis{all[78], all[79]}), (Romajis{"kame", "hebi"}));
    kanji.Init(2, 2);
    EXPECT_EQ(kanji.GetAvailableRomajis(), (Romajis{"roku", "shichi", "hachi", "kyu", "ju", "rei"}));
    // The level table does not depend on the window: it still sums to 80 while only level 2 is
    // selected.
    int total = 0;
    for (const auto& level : kanji.GetKanjisPerLevel())
        total += static_cast<int>(level.size());
    EXPECT_EQ(total, 80);
}

TEST_F(AlphabetManagerTest, EmptyAndOutOfRangeWindowsAreSafe) {
    KanaAlphabetHandler kana;
    // A first level after the last gives an empty window, from which a random draw returns an
    // empty string.
    kana.Init(3, 2);
    EXPECT_EQ(kana.GetAvailableRomajisCount(), 0);
    EXPECT_FALSE(kana.IsRomajiAvailable("ga"));
    EXPECT_EQ(kana.GetRandomRomaji(), "");
    // A start below 1 gives just the five of level 1, and an end past the last level stops there:
    // 15 to 99 yields the three of level 15.
    kana.Init(0, 1);
    EXPECT_EQ(kana.GetAvailableRomajisCount(), 5);
    kana.Init(15, 99);
    EXPECT_EQ(kana.GetAvailableRomajis(), (Romajis{"wa", "wo", "n"}));
}

TEST_F(AlphabetManagerTest, SwitchingModesKeepsEachWindow) {
    AlphabetManager& manager = AlphabetManager::GetInstance();
    manager.SwitchToKanaMode();
    manager.Init(2, 2);
    manager.SwitchToKanjiMode();
    // The kana window must not carry over to kanji. The expected 0 also needs a manager whose
    // kanji window no earlier test has left set.
    EXPECT_EQ(manager.GetAvailableRomajisCount(), 0);
    manager.Init(1, 1);
    EXPECT_TRUE(manager.IsRomajiAvailable("shi"));
    manager.SwitchToKanaMode();
    // Still the window set before the switch, although kanji was initialised in between.
    EXPECT_EQ(manager.GetAvailableRomajis(), (Romajis{"ka", "ki", "ku", "ke", "ko"}));
}

TEST_F(AlphabetManagerTest, RandomRomajiComesFromTheWindowAndMayRepeat) {
    AlphabetManager& manager = AlphabetManager::GetInstance();
    manager.SwitchToKanaMode();
    // A window of only three romajis makes a repeat nearly certain: if the draws are uniform, 50
    // in a row without equal neighbours have a chance of (2/3)^49, about two in a billion.
    manager.Init(13, 13);
    bool repeated = false;
    std::string previous;
    for (int i = 0; i < 50; ++i) {
        std::string romaji = manager.GetRandomRomaji();
        EXPECT_TRUE(manager.IsRomajiAvailable(romaji)) << romaji;
        repeated = repeated || romaji == previous;
        previous = romaji;
    }
    EXPECT_TRUE(repeated);
}

}  // namespace
