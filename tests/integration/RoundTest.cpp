/*
 * Plays kana and kanji stages through the scripted player and checks what a round does: how the
 * progress counter moves, when the kana is spoken, how the learning bar steps and whether showing
 * a stage's letters costs new text rasters. A test opens a stage with StartStage, answers with
 * Answer and waits with WaitForNextRound, because the counter and the screen move on only after
 * the pause that follows an answer. Results are read from the scene by object path, so renaming an
 * object in the scene breaks the lookups here. The last test runs once per StageCase.
 */
#include <gtest/gtest.h>

#include "alphabet/AlphabetManager.h"
#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ingame/InGameTimeAttack.h"
#include "ingame/LearningBar.h"
#include "ingame/LetterBox.h"
#include "integration/PlayHarness.h"
#include "stages/LearningController.h"

namespace {

using sorabi::test::GamePlayTest;
using sorabi::test::ScriptedPlayer;

class RoundTest : public GamePlayTest {
protected:
    // Needs a loaded scene that holds KanaAudioManager, because the lookup is dereferenced at
    // once; the tests call it after StartStage.
    static engine::AudioSource& Voice() {
        return *engine::GameObject::FindByPath("KanaAudioManager")->GetComponent<engine::AudioSource>();
    }
    static std::string Progress() {
        return ScriptedPlayer::TextOf("UIManager/InGame/TimeAttack/Progress/ProgressValue");
    }
};

// Completion counts rounds, not right answers: the tenth wave ends the stage even when it is missed.
TEST_F(RoundTest, TheLastWaveEndsTheStageAsCompleteRightOrWrong) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    EXPECT_EQ(Progress(), "1/10");
    // The counter shows the round being played, not the rounds done: it starts at 1, so nine
    // answers bring it to 10 with the tenth question still open.
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(Answer(true));
        ASSERT_TRUE(WaitForNextRound());
    }
    EXPECT_EQ(Progress(), "10/10");
    ASSERT_TRUE(Answer(false));
    EXPECT_TRUE(IsOnScreen("InGame")) << "the stage ends after the pause, not at the tap";
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(IsOnScreen("GameOver"));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreTitle"),
              "Score");
    // Nine right answers and a missed tenth: the missed round ends the stage but adds no point.
    EXPECT_EQ(ScoreManager::GetScore(), 9);
}

TEST_F(RoundTest, KanaAreSaidAfterARightAnswerOnlyAndKanjiNever) {
    struct Case {
        GameMode mode;
        bool right;
        bool said;
    };
    for (Case c : {Case{GameMode::Hiragana, true, true}, Case{GameMode::Katakana, true, true},
                   Case{GameMode::Hiragana, false, false}, Case{GameMode::Kanji, true, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.right);
        StartStage(c.mode, StageMode::TimeAttack, 3);
        // Silences whatever opening the stage or the previous case left playing, so that IsPlaying
        // afterwards tells only of this answer.
        Voice().Stop();
        ASSERT_TRUE(Answer(c.right));
        EXPECT_EQ(Voice().IsPlaying(), c.said);
    }
}

TEST_F(RoundTest, TheAudioHintShowsInKanaLearningOnlyAndTheQuestionCardSaysTheKana) {
    const char* hint = "UIManager/InGame/Question/PlayAudio";
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 3);
    EXPECT_FALSE(ScriptedPlayer::IsVisible(hint));
    StartStage(GameMode::Hiragana, StageMode::Learning, 3);
    EXPECT_TRUE(ScriptedPlayer::IsVisible(hint));
    Voice().Stop();
    ASSERT_TRUE(player->Tap("UIManager/InGame/Question"));
    EXPECT_TRUE(Voice().IsPlaying());
    EXPECT_EQ(ScoreManager::GetScore(), 0) << "hearing the question answers nothing";
    // Without this second stop the sound started by the tap could still be playing and the key
    // check would pass on its own.
    Voice().Stop();
    player->PressKey(InGameScreen::AudioKey);
    EXPECT_TRUE(Voice().IsPlaying());
}

// A letter asked three times shows two markers; ten shows nine. The bar shows the asked letter's
// progress as the question comes and moves with each answer.
TEST_F(RoundTest, LearningBarStepsWithTheAskedLetter) {
    struct Case {
        int stage;
        int markers;
    };
    for (Case c : {Case{1, 2}, Case{36, 9}}) {
        SCOPED_TRACE(c.stage);
        StartStage(GameMode::Hiragana, StageMode::Learning, c.stage);
        int shown = 0;
        // The scene holds Marker0 to Marker8, and a stage shows as many of them as it needs.
        for (int i = 0; i < 9; ++i)
            shown += ScriptedPlayer::IsVisible("UIManager/InGame/Learning/LearningBar/Markers/Marker" +
                                               std::to_string(i));
        EXPECT_EQ(shown, c.markers);
    }
    // From here on the test plays stage 36, the last one the loop started.
    auto* slider = engine::GameObject::FindByPath("UIManager/InGame/Learning/LearningBar/LetterProgress")
                       ->GetComponent<engine::Slider>();
    // Read before answering, since an answer can switch the question to its other form and the
    // letter is looked up by romaji.
    std::string romaji = QuestionText();
    LearningLetter* letter = LearningController::GetInstance()->GetLearningLetter(romaji);
    ASSERT_NE(letter, nullptr);
    EXPECT_FLOAT_EQ(slider->GetValue(), static_cast<float>(letter->GetLearningProgress()));
    ASSERT_TRUE(Answer(true));
    player->Seconds(0.3f);
    EXPECT_FLOAT_EQ(slider->GetValue(), static_cast<float>(letter->GetLearningProgress()));
    EXPECT_EQ(letter->GetLearningProgress(), 1);
}

// A stage's letters are rastered while its screen opens: afterwards no question, right answer or box of
// the stage rasterizes anything (the clock is stopped, as its tenths are rastered as they come).
struct StageCase {
    GameMode mode;
    StageMode stage;
    int number;
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits only.
    const char* name;
};

class StageLettersTest : public GamePlayTest, public testing::WithParamInterface<StageCase> {};

TEST_P(StageLettersTest, AStagesLettersAreMadeWhileItsScreenOpens) {
    const StageCase& c = GetParam();
    StartStage(c.mode, c.stage, c.number);
    player->Frames(60);
    // A learning stage may have no TimeManager, hence the null check.
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->Pause();
    player->Frames(2);
    const engine::UiRenderer& renderer = player->Backend().GetRenderer();
    int before = renderer.GetTextRasterCount();
    engine::Text& question = *ScriptedPlayer::Find(QuestionPath)->GetComponentInChildren<engine::Text>();
    std::vector<LetterBox*> boxes = Screen().GetVisibleLetterBoxesInReadingOrder();
    // Without boxes, or with too few letters below, the loop would draw next to nothing and the
    // counts would match without proving anything.
    ASSERT_FALSE(boxes.empty());
    std::vector<std::string> romajis = AlphabetManager::GetInstance().GetAvailableRomajis();
    ASSERT_GE(romajis.size(), 2u);
    for (const std::string& romaji : romajis) {
        std::string symbol = SymbolOf(romaji, c.mode);
        question.SetText(romaji);
        // The romaji needs a frame of its own: set twice before a frame, the question would be
        // drawn with the symbol only.
        player->Frames(1);
        question.SetText(symbol);
        for (LetterBox* box : boxes)
            box->DisplaySymbol(symbol);
        player->Frames(1);
    }
    EXPECT_EQ(renderer.GetTextRasterCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageLettersTest,
                         testing::Values(StageCase{GameMode::Hiragana, StageMode::TimeAttack, 1,
                                                   "KanaTimeAttack"},
                                         StageCase{GameMode::Kanji, StageMode::Learning, 2, "KanjiLearning"}),
                         [](const testing::TestParamInfo<StageCase>& info) { return info.param.name; });

}  // namespace
