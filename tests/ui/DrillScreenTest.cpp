#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "engine/PlayerPrefs.h"
#include "game/DrillParameter.h"
#include "scene/kit/Palette.h"
#include "ui/DrillScreen.h"
#include "ui/Menu.h"
#include "ui/ScreensTestSupport.h"
#include "ui/SettingsScreen.h"

namespace {

constexpr std::int64_t DAY_MS = 86400000;

class DrillScreenTest : public sorabi::test::ScreensTest {
protected:
    void TearDown() override {
        AnswerHistory::SetClock(nullptr);
        ScreensTest::TearDown();
    }

    static DrillScreen& Drill() {
        return *dynamic_cast<DrillScreen*>(UIManager::GetScreenByName(DrillScreen::Name));
    }
    static int Index(GameMode mode, const char* romaji) { return HistorySymbols::IndexOf(mode, romaji); }

    // Taps the option that is (or is not) the asked symbol; the option's place on screen, not a call.
    void AnswerDrill(bool right) {
        const DrillScreen& drill = Drill();
        const auto& options = drill.GetOptionSymbols();
        for (std::size_t i = 0; i < options.size(); ++i) {
            if ((options[i] == drill.GetRound().Current()) == right) {
                TapOn("Drill/Options/Option" + std::to_string(i + 1), 0.0f);
                return;
            }
        }
        FAIL() << "no such option";
    }
    // The drawn colour of an option, as "#RRGGBB", beside its left edge where its symbol does not reach.
    std::string OptionDrawn(int option) {
        engine::Rect rect =
            engine::GameObject::FindByPath("UIManager/Drill/Options/Option" + std::to_string(option + 1))
                ->GetRectTransform()
                .GetWorldRect();
        SDL_Surface* surface = player->Backend().GetSurface();
        int x = static_cast<int>(rect.x + 40.0f);
        int y = static_cast<int>(1920.0f - (rect.y + rect.height / 2.0f));
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        return Hex(row[x] & 0xFFFFFF);
    }
    static std::string Hex(std::uint32_t rgb) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb));
        return buffer;
    }
    static std::string Hex(const engine::Color& color) {
        auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
        return Hex(byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b));
    }
    // Until the next question is up (or the round is over).
    void Settle() {
        ASSERT_TRUE(player->Until([] { return !Drill().IsShowingRightAnswer(); }, 200));
        player->Seconds(0.6f);
    }
};

// Answers given on earlier days leave symbols due today; the menu counts them, and the review asks the
// weakest first, with the symbol it was confused with among the options.
TEST_F(DrillScreenTest, ReviewFromTheMenuAsksTheDueSymbolsWeakestFirst) {
    std::int64_t now = 1798884000000;
    AnswerHistory::SetClock([&now] { return now; });
    auto answer = [](const char* asked, const char* picked) {
        AnswerHistory::Record(GameMode::Katakana, AnswerStageKind::Learning, 2,
                              AnswerDirection::RomajiToSymbol, asked, picked,
                              std::string_view(asked) == picked, 1.0f);
    };
    // tsu: right three days ago and again on its due day (box 2, due today); shi: missed for tsu two days ago
    // (box 1, due since then).
    now -= 3 * DAY_MS;
    answer("tsu", "tsu");
    now += DAY_MS;
    answer("tsu", "tsu");
    answer("shi", "tsu");
    now += 2 * DAY_MS;
    ASSERT_TRUE(AnswerHistory::Flush());
    UIManager::Show<SettingsScreen>();
    player->Seconds(0.5f);
    UIManager::Show<Menu>();
    player->Seconds(1.0f);
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/Menu/KatakanaReviewButton/Label"),
              "ア Review: 2");
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/Menu/HiraganaReviewButton/Label"),
              "あ Review: 0");

    TapOn("Menu/KatakanaReviewButton");
    ASSERT_EQ(Current(), "Drill");
    EXPECT_EQ(Drill().GetRound().Current(), Index(GameMode::Katakana, "shi")) << "box 1 before box 2";
    const auto& options = Drill().GetOptionSymbols();
    EXPECT_NE(std::find(options.begin(), options.end(), Index(GameMode::Katakana, "tsu")), options.end())
        << "the symbol picked for シ before stands beside it";
    AnswerDrill(true);
    Settle();
    EXPECT_EQ(Drill().GetRound().Current(), Index(GameMode::Katakana, "tsu"));
    AnswerDrill(true);
    Settle();
    EXPECT_TRUE(Drill().GetRound().IsDone());
    EXPECT_EQ(AnswerHistory::PendingCount(), 0) << "the end of the round writes its answers";
    EXPECT_EQ(AnswerHistory::CountDue(GameMode::Katakana, AnswerHistory::Today()), 0);
    TapOn("Drill/Done/BackButton");
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/Menu/KatakanaReviewButton/Label"),
              "ア Review: 0");
}

// A practice round asks each symbol until it is answered right twice in a row; after a mistake the right
// symbol and its romaji stay beside the picked one until a tap.
TEST_F(DrillScreenTest, PracticeNeedsTwoRightInARowAndShowsTheRightAnswerAfterAMistake) {
    std::vector<int> symbols{Index(GameMode::Hiragana, "sa"), Index(GameMode::Hiragana, "chi")};
    UIManager::Show(DrillScreen::Name,
                    std::make_shared<DrillParameter>(GameMode::Hiragana, AnswerStageKind::Practice, symbols));
    player->Seconds(0.5f);
    ASSERT_EQ(Current(), "Drill");
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/Drill/Question/Text"), "sa");
    AnswerDrill(false);
    EXPECT_TRUE(Drill().IsShowingRightAnswer());
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/Drill/RightAnswer"));
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/Drill/RightAnswer/Right/Label"), "さ  sa");
    player->Seconds(1.0f);
    EXPECT_TRUE(Drill().IsShowingRightAnswer()) << "still there after a second";
    TapOn("Drill/ContinueCatcher", 0.0f);
    EXPECT_FALSE(Drill().IsShowingRightAnswer()) << "a tap goes on at once";
    EXPECT_EQ(Drill().GetRound().Current(), Index(GameMode::Hiragana, "chi"));
    // chi right, sa right, chi right (done), sa wrong (back to zero), sa right, sa right.
    for (bool right : {true, true, true, false, true, true}) {
        ASSERT_FALSE(Drill().GetRound().IsDone());
        AnswerDrill(right);
        if (!right)
            TapOn("Drill/ContinueCatcher", 0.0f);
        Settle();
    }
    EXPECT_TRUE(Drill().GetRound().IsDone());
    const SymbolHistory& sa = AnswerHistory::GetSymbol(GameMode::Hiragana, Index(GameMode::Hiragana, "sa"));
    EXPECT_EQ(sa.answers, 5);
    EXPECT_EQ(sa.correct, 3);
    EXPECT_TRUE(AnswerHistory::GetStageMistakes().empty()) << "a practice is no stage";
}

// While an answer shows, the right option is drawn green and a wrong pick red, in full, not dimmed as a
// disabled button; the next question's options are cream again.
TEST_F(DrillScreenTest, AnAnswerShowsInItsOwnColoursAndTheNextQuestionInCream) {
    std::vector<int> symbols{Index(GameMode::Hiragana, "sa"), Index(GameMode::Hiragana, "chi")};
    UIManager::Show(DrillScreen::Name,
                    std::make_shared<DrillParameter>(GameMode::Hiragana, AnswerStageKind::Practice, symbols));
    player->Seconds(0.5f);
    auto look = [this] {
        std::vector<std::string> drawn;
        for (int i = 0; i < DrillScreen::OptionCount; ++i)
            drawn.push_back(OptionDrawn(i));
        return drawn;
    };
    auto expected = [](int right, int wrong) {
        std::vector<std::string> drawn;
        for (int i = 0; i < DrillScreen::OptionCount; ++i)
            drawn.push_back(Hex(i == right   ? Palette::RIGHT
                                : i == wrong ? Palette::WRONG_PICK
                                             : Palette::CARD));
        return drawn;
    };
    auto placeOf = [](int symbol) {
        const auto& options = Drill().GetOptionSymbols();
        return static_cast<int>(std::find(options.begin(), options.end(), symbol) - options.begin());
    };
    EXPECT_EQ(look(), expected(-1, -1));
    int right = placeOf(Drill().GetRound().Current());
    AnswerDrill(false);
    // The wrong option tapped is the first one that is not right.
    int wrong = right == 0 ? 1 : 0;
    EXPECT_EQ(look(), expected(right, wrong)) << "a wrong pick";
    TapOn("Drill/ContinueCatcher", 0.0f);
    EXPECT_EQ(look(), expected(-1, -1)) << "the next question";
    right = placeOf(Drill().GetRound().Current());
    AnswerDrill(true);
    EXPECT_EQ(look(), expected(right, -1)) << "a right pick";
    Settle();
    EXPECT_EQ(look(), expected(-1, -1)) << "the question after";
}

}  // namespace
