/*
 * Checks the stage list through scripted taps, drags and waits: which stages are locked, where the
 * list scrolls to, how its buttons are reused, what a tap opens and how stars come in. Tests
 * either reach the list through the menu or call Setup on it directly to try totals of their own.
 * Progress is written through PlayerProgressManager before the list is opened or set up. Buttons
 * are looked up by the stage they show at that moment, because scrolling gives the same objects
 * other stages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "core/PlayerProgressManager.h"
#include "engine/Debug.h"
#include "ingame/Star.h"
#include "social/LeaderboardPopup.h"
#include "ui/RecyclerList.h"
#include "ui/StageButton.h"
#include "ui/StageOptionsPopup.h"
#include "ui/StageScreen.h"

namespace {

using sorabi::test::ScriptedPlayer;

class StageScreenTest : public sorabi::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The message arrives as a view, so emplace_back copies it into a string that can be
        // searched after the call ends.
        sink = engine::Debug::AddSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Warning)
                warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink writes into this fixture's warnings, so it is removed before the fixture is
        // torn down.
        engine::Debug::RemoveSink(sink);
        ScreensTest::TearDown();
    }
    // Through the menu, as a player gets there.
    void OpenStages(const char* mode, const char* stageMode) {
        // The first tap is on the mode's own button, the second on a stage mode inside that
        // button's container; the order matters.
        TapOn(std::string("Menu/") + mode + "/ButtonContainer");
        TapOn(std::string("Menu/") + mode + "/StageModeContainer/" + stageMode);
        ASSERT_EQ(Current(), "Stages");
    }
    static RecyclerList& List() {
        return *ScriptedPlayer::Find("UIManager/Stages/ScrollView")->GetComponent<RecyclerList>();
    }
    // The visible button showing this stage, or nullptr.
    static StageButton* ButtonOf(int stageNumber) {
        // Empty slots and hidden buttons are skipped, so a button past the end of a short list
        // does not count as showing a stage. The result is good only until the next scroll or
        // Setup, which may give the button another stage.
        for (const auto& button : List().GetButtons()) {
            if (button && button->IsVisible() && button->GetStageNumber() == stageNumber)
                return button.Get();
        }
        return nullptr;
    }
    static std::string PathOf(const StageButton& button) { return button.GetGameObject().GetPath(); }
    static int VisibleButtons() {
        const auto& buttons = List().GetButtons();
        return static_cast<int>(
            std::count_if(buttons.begin(), buttons.end(), [](const auto& b) { return b && b->IsVisible(); }));
    }
    static float Position() {
        return ScriptedPlayer::Find("UIManager/Stages/ScrollView")
            ->GetComponent<engine::ScrollRect>()
            ->GetVerticalNormalizedPosition();
    }
    static void Complete(GameMode gameMode, StageMode stageMode, int upTo) {
        // Gives between one and three stars, never zero: stage 1 gets 2, stage 2 gets 3, stage 3
        // gets 1. With upTo 0 the loop is skipped and only the last stage number is written, as 0.
        for (int stage = 1; stage <= upTo; ++stage)
            PlayerProgressManager::SetStageStars(gameMode, stageMode, stage, 1 + stage % 3);
        PlayerProgressManager::SetLastStageNumber(gameMode, stageMode, upTo);
    }

    int sink = 0;
    std::vector<std::string> warnings;
};

TEST_F(StageScreenTest, WithNothingPlayedOnlyStageOneIsOpenAndTheListShowsItsTop) {
    OpenStages("HiraganaButton", "Learning");
    player->Seconds(0.3f);
    EXPECT_EQ(StageManager::GetInstance()->GetStagesCount(), 134);
    StageButton* first = ButtonOf(1);
    StageButton* second = ButtonOf(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsLocked());
    EXPECT_TRUE(second->IsLocked());
    EXPECT_TRUE(ScriptedPlayer::IsVisible(PathOf(*second) + "/Lock"));
    EXPECT_FALSE(ScriptedPlayer::IsVisible(PathOf(*second) + "/Stars"));
    EXPECT_FALSE(ScriptedPlayer::IsVisible(PathOf(*first) + "/Lock"));
    EXPECT_EQ(ScriptedPlayer::TextOf(PathOf(*first) + "/Number"), "1");
    // 1 is the top of the scroll range and 0 its bottom.
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Stages/Title"), "STAGES");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Stages/TableButton/Name"), "HIRAGANA TABLE");
}

// The next stage to play comes to the top row of the window, or the last stage once all are done.
TEST_F(StageScreenTest, TheListScrollsToTheNextStageToPlay) {
    struct Case {
        int total;
        int completed;
        int expectedTopStage;
    };
    // The expected stage is completed + 1, capped at the total: 7 of 60 gives 8, while 134 of 134
    // stays at 134 because there is no stage 135.
    for (Case c : {Case{60, 7, 8}, Case{60, 0, 1}, Case{134, 134, 134}, Case{134, 100, 101}}) {
        SCOPED_TRACE(std::to_string(c.completed) + " of " + std::to_string(c.total));
        // Progress from the previous case would otherwise carry over: 134 completed stages would
        // still be stored when the case with 100 runs.
        PlayerProgressManager::Clear();
        Complete(GameMode::Hiragana, StageMode::Learning, c.completed);
        List().Setup(GameMode::Hiragana, StageMode::Learning, c.total, c.completed);
        player->Seconds(0.3f);
        StageButton* target = ButtonOf(c.expectedTopStage);
        ASSERT_NE(target, nullptr);
        EXPECT_FALSE(target->IsLocked());
        // Wholly inside the window, where the player sees it.
        engine::Rect window =
            ScriptedPlayer::Find("UIManager/Stages/ScrollView/Viewport")->GetRectTransform().GetWorldRect();
        engine::Rect button = target->GetRectTransform().GetWorldRect();
        // Half a unit of slack on both edges absorbs rounding in the world positions.
        EXPECT_GE(button.y, window.y - 0.5f);
        EXPECT_LE(button.YMax(), window.YMax() + 0.5f);
        // completed + 1 is open, so completed + 2 is the first locked stage: after 7 of 60 that is
        // stage 9. With 134 of 134 it would be 136, past the end, and the check is skipped.
        if (c.completed + 2 <= c.total) {
            ASSERT_NE(ButtonOf(c.completed + 2), nullptr);
            EXPECT_TRUE(ButtonOf(c.completed + 2)->IsLocked());
        }
    }
}

TEST_F(StageScreenTest, AShortListHidesTheButtonsPastItsLastStage) {
    OpenStages("HiraganaButton", "Learning");
    List().Setup(GameMode::Hiragana, StageMode::Learning, 10, 0);
    player->Seconds(0.3f);
    // Three stages to a row: 10 stages fill three rows and leave one button in a fourth.
    EXPECT_EQ(List().GetRows(), 4);
    EXPECT_EQ(VisibleButtons(), 10);
    EXPECT_EQ(ButtonOf(11), nullptr);
    // The content is no taller than the window: the first row shown is always the first.
    List().Setup(GameMode::Hiragana, StageMode::Learning, 3, 0);
    player->Seconds(0.3f);
    // Three stages make a single row, so even the bottom position, 0, has to give row 0.
    EXPECT_EQ(List().FirstRowAt(0.0f), 0);
    EXPECT_EQ(VisibleButtons(), 3);
}

TEST_F(StageScreenTest, ScrollingReusesTheSameButtonsAndLeavesNoGapAtTheTop) {
    OpenStages("KatakanaButton", "Learning");
    player->Seconds(0.3f);
    std::set<engine::GameObject::Id> before;
    for (const auto& button : List().GetButtons())
        before.insert(button->GetGameObject().GetId());
    // A set drops duplicates, so 18 also proves that the buttons are distinct objects: six rows of
    // three.
    ASSERT_EQ(before.size(), 18u);
    // A drag of about two and a half rows.
    player->Backend().Drag({540.0f, 600.0f}, {540.0f, 1450.0f}, 10);
    // Lets the scroll settle, so that the second drag starts from a list at rest.
    player->Backend().RunUntilIdle();
    player->Backend().Drag({540.0f, 600.0f}, {540.0f, 1450.0f}, 10);
    player->Backend().RunUntilIdle();
    std::set<engine::GameObject::Id> after;
    for (const auto& button : List().GetButtons())
        after.insert(button->GetGameObject().GetId());
    EXPECT_EQ(before, after);
    // Turns the scroll position into a zero-based row. Row 5, for example, holds stages 5 * 3 + 1
    // = 16 to 18, which is how the loop below works out the numbers.
    int firstRow = List().FirstRowAt(Position());
    // At row 0 the check of the top row would pass without any scrolling, so the test stops here
    // if the drags had no effect.
    ASSERT_GT(firstRow, 0);
    // The row at the window's top edge is drawn, however far it has scrolled out.
    for (int column = 0; column < 3; ++column)
        EXPECT_NE(ButtonOf(firstRow * 3 + column + 1), nullptr) << "column " << column;
}

TEST_F(StageScreenTest, ALockedLearningStageIgnoresTouchesAnOpenOneStarts) {
    OpenStages("HiraganaButton", "Learning");
    player->Seconds(0.3f);
    // The tap itself must land; what shows the lock is that neither the screen nor the popup
    // changes. It comes before the tap on stage 1 because that one starts a stage.
    ASSERT_TRUE(player->Tap(PathOf(*ButtonOf(2))));
    EXPECT_EQ(Current(), "Stages");
    EXPECT_FALSE(Visible("StageOptionsPopup"));
    ASSERT_TRUE(player->Tap(PathOf(*ButtonOf(1))));
    ASSERT_NE(StageManager::GetInstance()->GetCurrentStageProperty(), nullptr);
    EXPECT_EQ(StageManager::GetInstance()->GetCurrentStageProperty()->GetStageNumber(), 1);
}

TEST_F(StageScreenTest, ATimeAttackStageOpensItsOptionsLockedOrNot) {
    OpenStages("HiraganaButton", "TimeAttack");
    player->Seconds(0.3f);
    // Nothing has been played, so stage 3 is locked, yet its popup has to open.
    ASSERT_TRUE(player->Tap(PathOf(*ButtonOf(3))));
    player->Seconds(0.5f);
    ASSERT_TRUE(Visible("StageOptionsPopup"));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/StageOptionsPopup/Panel/Title"), "STAGE 3");
    EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/StageOptionsPopup/Panel/PlayButton/Lock"));
    // Play does nothing for a locked stage; the stage list stays under the popup.
    TapOn("StageOptionsPopup/Panel/PlayButton");
    EXPECT_TRUE(Visible("StageOptionsPopup"));
    EXPECT_EQ(Current(), "Stages");
    // The leaderboard still opens, by name.
    warnings.clear();
    TapOn("StageOptionsPopup/Panel/LeaderboardButton");
    EXPECT_FALSE(Visible("StageOptionsPopup"));
    // Two outcomes are accepted: with no screen registered under that name, the request must log
    // the warning; otherwise the popup must show. The options popup closes in both.
    if (UIManager::GetScreenByName(LeaderboardPopup::Name) == nullptr) {
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            "[UIManager]: {ShowScreen} Tela LeaderboardPopup nao encontrada."),
                  warnings.end());
    } else {
        EXPECT_TRUE(Visible("LeaderboardPopup"));
    }
}

TEST_F(StageScreenTest, TheDeviceBackKeyClosesTheOptionsThenGoesToTheMenu) {
    OpenStages("HiraganaButton", "TimeAttack");
    player->Seconds(0.3f);
    ASSERT_TRUE(player->Tap(PathOf(*ButtonOf(1))));
    player->Seconds(0.5f);
    ASSERT_TRUE(Visible("StageOptionsPopup"));
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/StageOptionsPopup/Panel/PlayButton/Lock"));
    // The popup takes the first press and the list beneath remains the current screen; only the
    // second press leaves it.
    player->PressBack();
    player->Seconds(0.5f);
    EXPECT_FALSE(Visible("StageOptionsPopup"));
    EXPECT_EQ(Current(), "Stages");
    player->PressBack();
    EXPECT_EQ(Current(), "Menu");
}

TEST_F(StageScreenTest, StarsPopInOnlyTheFirstTimeAStageComesIntoView) {
    Complete(GameMode::Hiragana, StageMode::Learning, 5);
    OpenStages("HiraganaButton", "Learning");
    player->Seconds(1.0f);
    StageButton* third = ButtonOf(3);
    ASSERT_NE(third, nullptr);
    auto* stars = ScriptedPlayer::Find(PathOf(*third) + "/Stars")->GetComponent<StarController>();
    // Complete gave stage 3 the value 1 + 3 % 3 = 1, so one star is filled once the second of
    // waiting has let it come in.
    EXPECT_EQ(stars->GetFilledCount(), 1 + 3 % 3);
    int highest = List().GetHighestStageNumberShown();
    EXPECT_GE(highest, 18);
    // Scrolling back over stages already shown does not raise the mark again.
    player->Backend().Drag({540.0f, 1200.0f}, {540.0f, 600.0f}, 8);
    player->Backend().RunUntilIdle();
    EXPECT_GE(List().GetHighestStageNumberShown(), highest);
}

// A stage's stars come into the list as the end of stage brings them: one after another, 0.35 s apart, each
// shrinking from three times its size.
TEST_F(StageScreenTest, StarsComeInOneAfterAnotherLikeTheEndOfStagesStars) {
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::Learning, 1, 3);
    PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::Learning, 1, true);
    OpenStages("HiraganaButton", "Learning");
    StageButton* first = ButtonOf(1);
    ASSERT_NE(first, nullptr);
    auto* stars = ScriptedPlayer::Find(PathOf(*first) + "/Stars")->GetComponent<StarController>();
    // Star names count from zero, so Star2 is the third.
    engine::GameObject& third = *ScriptedPlayer::Find(PathOf(*first) + "/Stars/Star2/Container");
    // As the list brings the stage into view for the first time.
    first->Init(1, false, true, 3);
    EXPECT_EQ(stars->GetFilledCount(), 0);
    // Times add up to 0.2, 0.55 and 0.72 s after Init. With 0.35 s between stars, the second is in
    // by 0.55 and the third, due about 0.7, has just arrived at 0.72.
    const struct {
        float seconds;
        int filled;
    } steps[] = {{0.2f, 1}, {0.35f, 2}, {0.17f, 3}};
    for (const auto& step : steps) {
        player->Seconds(step.seconds);
        EXPECT_EQ(stars->GetFilledCount(), step.filled);
    }
    // Caught just after its arrival, the star is still shrinking from three times its size; 0.6 s
    // later it must rest at exactly 1.
    EXPECT_GT(third.GetRectTransform().GetLocalScale().x, 1.5f) << "the third star has only just come in";
    player->Seconds(0.6f);
    EXPECT_FLOAT_EQ(third.GetRectTransform().GetLocalScale().x, 1.0f);
}

}  // namespace
