#include <sqlite3.h>

#include <gtest/gtest.h>

#include "core/PlayerProgressManager.h"
#include "engine/PlayerPrefs.h"
#include "integration/PlayHarness.h"
#include "localization/LocalizationManager.h"
#include "stages/LearningController.h"

namespace {

using sorabi::test::GamePlayTest;

constexpr const char* NoticePath = "UIManager/GameOver/EndGame/UnsavedNotice/Label";

class UnsavedProgressTest : public GamePlayTest {
protected:
    // One letter lacks one right answer, and it is the one asked now.
    static bool LastStepAsked() {
        LearningController* controller = LearningController::GetInstance();
        int missing = 0;
        for (const auto& letter : controller->GetLearningLetters())
            missing += letter->GetCorrectAnswersToComplete() - letter->GetLearningProgress();
        LearningLetter* asked = controller->GetLearningLetter(QuestionText());
        return IsOnScreen("InGame") && missing == 1 && asked != nullptr && !asked->IsComplete();
    }

    // Right answers until one is left before the end of the stage.
    void PlayAllButTheLastAnswer() {
        StartStage(GameMode::Hiragana, StageMode::Learning, 1);
        for (int i = 0; i < 60 && !LastStepAsked(); ++i) {
            ASSERT_TRUE(Answer(true));
            ASSERT_TRUE(WaitForNextRound());
        }
        ASSERT_TRUE(LastStepAsked());
    }
};

TEST_F(UnsavedProgressTest, AStoredResultShowsNoNotice) {
    PlayAllButTheLastAnswer();
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(IsOnScreen("GameOver"));
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible(NoticePath));
}

// Another program holds the store's write lock as the stage ends: the end screen says the result is not
// on the disk yet, and it is written, not lost, once the store is free.
TEST_F(UnsavedProgressTest, AResultThatCouldNotBeWrittenIsShownAndKept) {
    PlayAllButTheLastAnswer();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / engine::PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(IsOnScreen("GameOver"));
    EXPECT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
    ASSERT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(NoticePath));
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(NoticePath),
              LocalizationManager::GetText("gameover.progress-not-saved"));
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3)
        << "the game goes on with the result it could not write yet";

    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(GameMode::Hiragana, StageMode::Learning), 1);
}

}  // namespace
