/*
 * Checks the StageManager that holds the four stage lists: how it loads them, which one its two
 * modes select, and how edits affect the stages and the current selection. Most tests construct a
 * manager on the stack, which loads the lists from the assets path at once, so a test that needs
 * other assets must set that path first. StageUtils is covered here too, because its answers
 * combine the manager's selected list with the stored player progress. The shipped files are also
 * compared with what the generators produce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "core/PlayerProgressManager.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "stages/StageListGenerator.h"
#include "stages/StageManager.h"
#include "stages/StageUtils.h"
#include "support/TestEnvironment.h"

namespace {

class StageManagerTest : public sorabi::test::EngineTest {};

// Reads straight from the source tree rather than through engine::Resources. Binary mode keeps
// line endings as they are for the exact comparison, and a file that cannot be opened gives an
// empty text, which then fails that comparison.
std::string ReadShipped(const std::string& name) {
    std::ifstream in(std::string(SORABI_SOURCE_DIR) + "/assets/Stages/" + name + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StageManagerTest, ShippedListsEqualWhatTheGeneratorsMakeToday) {
    const auto lists = StageListGenerator::GenerateAll();
    ASSERT_EQ(lists.size(), 4u);
    for (const auto& list : lists) {
        EXPECT_EQ(ReadShipped(list.fileName), list.json)
            << list.fileName << ".json is stale: run the generate_stages tool and commit its output";
    }
}

TEST_F(StageManagerTest, StartsOnTheKanaTimeAttackListWithEveryListNumberedByPosition) {
    engine::LogCapture log;
    StageManager stageManager;
    // The capture was opened before the manager, so an empty log means that all four lists loaded
    // without complaint.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(StageManager::GetInstance(), &stageManager);
    EXPECT_EQ(stageManager.GetGameMode(), GameMode::Hiragana);
    EXPECT_EQ(stageManager.GetStageMode(), StageMode::TimeAttack);
    EXPECT_EQ(stageManager.GetCurrentStageProperty(), nullptr);
    // Export on the manager gives the text of the selected list, here the kana time attack one.
    EXPECT_EQ(stageManager.Export(), stageManager.GetKanaStageManagerTimeAttack().Export());
    // The casts give the four list types one common pointer type, which the braced list needs for
    // its element type to be deduced.
    for (BaseStageManager* list :
         {static_cast<BaseStageManager*>(&stageManager.GetKanaStageManagerTimeAttack()),
          static_cast<BaseStageManager*>(&stageManager.GetKanaStageManagerLearning()),
          static_cast<BaseStageManager*>(&stageManager.GetKanjiStageManagerTimeAttack()),
          static_cast<BaseStageManager*>(&stageManager.GetKanjiStageManagerLearning())}) {
        // Asserted before the loop, because each index below is dereferenced. Numbers run one
        // ahead of positions: index 0 holds stage 1 and index 133 holds stage 134.
        ASSERT_EQ(list->GetStagesCount(), 134);
        for (int i = 0; i < 134; ++i)
            EXPECT_EQ(list->GetStagePropertyByIndex(i)->GetStageNumber(), i + 1);
    }
}

TEST_F(StageManagerTest, ModesSelectTheList) {
    StageManager stageManager;
    // Both helpers return the address of a stage, so equal results mean the very same object and
    // hence the same list, not merely equal contents.
    auto selected = [&] { return stageManager.GetStagePropertyByIndex(0); };
    auto first = [](BaseStageManager& list) { return list.GetStagePropertyByIndex(0); };
    // Katakana selects the same kana list that Hiragana starts with; the two game modes share
    // their stages.
    stageManager.SetGameMode(GameMode::Katakana);
    EXPECT_EQ(selected(), first(stageManager.GetKanaStageManagerTimeAttack()));
    stageManager.SetStageMode(StageMode::Learning);
    EXPECT_EQ(selected(), first(stageManager.GetKanaStageManagerLearning()));
    stageManager.SetGameMode(GameMode::Kanji);
    EXPECT_EQ(selected(), first(stageManager.GetKanjiStageManagerLearning()));
    stageManager.SetStageMode(StageMode::TimeAttack);
    EXPECT_EQ(selected(), first(stageManager.GetKanjiStageManagerTimeAttack()));
    // With 9 as the game mode and 0 as the stage mode, the manager still selects a list, the kanji
    // learning one, instead of returning null.
    stageManager.SetGameMode(static_cast<GameMode>(9));
    stageManager.SetStageMode(static_cast<StageMode>(0));
    EXPECT_EQ(selected(), first(stageManager.GetKanjiStageManagerLearning()));
}

TEST_F(StageManagerTest, SwapExchangesPositionsAndNumbers) {
    StageManager stageManager;
    StageProperty* three = stageManager.GetStagePropertyByIndex(2);
    StageProperty* seven = stageManager.GetStagePropertyByIndex(6);
    const int threeMaxLevel = three->GetMaxLevel();
    // Swap moves the stage objects themselves, so both pointers stay valid. The numbers are
    // exchanged as well, which keeps number = index + 1: the stage from index 6 lands on index 2
    // and becomes number 3.
    stageManager.Swap(three, seven);
    EXPECT_EQ(stageManager.GetStagePropertyByIndex(2), seven);
    EXPECT_EQ(stageManager.GetStagePropertyByIndex(6), three);
    EXPECT_EQ(seven->GetStageNumber(), 3);
    EXPECT_EQ(three->GetStageNumber(), 7);
    // The level limits travel with the object, so looking up number 7 now finds what used to be
    // stage 3.
    EXPECT_EQ(stageManager.GetStagePropertyByStageNumber(7)->GetMaxLevel(), threeMaxLevel);
}

TEST_F(StageManagerTest, CurrentStageIsForgottenWhenAnEditDestroysIt) {
    StageManager stageManager;
    StageProperty* five = stageManager.GetStagePropertyByStageNumber(5);
    stageManager.Select(five);
    EXPECT_EQ(stageManager.GetCurrentStageProperty(), five);
    // Removing a neighbour leaves the selection alone; only removing the selected stage clears it.
    stageManager.RemoveStage(stageManager.GetStagePropertyByStageNumber(6));
    EXPECT_EQ(stageManager.GetCurrentStageProperty(), five);
    stageManager.RemoveStage(five);
    // The pointer taken above no longer refers to a live stage here, so the test compares with
    // null and does not touch it.
    EXPECT_EQ(stageManager.GetCurrentStageProperty(), nullptr);
}

TEST_F(StageManagerTest, MissingListFileLeavesThatListEmptyWithAnError) {
    sorabi::test::TempDir assets;
    // The folder is empty, so each of the four lists fails to load and logs one error of its own.
    engine::Resources::SetAssetsPath(assets.Path());
    engine::LogCapture log;
    StageManager stageManager;
    EXPECT_EQ(stageManager.GetStagesCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 4);
    EXPECT_TRUE(log.Contains("[StageManager]: {LoadStageList} Não foi possível ler a lista de stages "));
    // An empty list has no stage to offer, and the answer is 0 rather than 1.
    EXPECT_EQ(StageUtils::GetNextStageNumber(GameMode::Hiragana, StageMode::TimeAttack), 0);
}

TEST_F(StageManagerTest, StageUtilsNextStage) {
    EXPECT_EQ(StageUtils::GetTotalStages(), 0);  // no stage manager
    StageManager stageManager;
    EXPECT_EQ(StageUtils::GetTotalStages(), 134);
    const auto h = GameMode::Hiragana;
    const auto ta = StageMode::TimeAttack;
    EXPECT_EQ(StageUtils::GetLastPlayedStageNumber(h, ta), 0);
    EXPECT_TRUE(StageUtils::HasNextStageToPlay(h, ta));
    // The next stage is the last played plus one: 0 gives 1 and 40 gives 41. At the end it stays
    // at the last stage, so 134 gives 134 and not 135.
    EXPECT_EQ(StageUtils::GetNextStageNumber(h, ta), 1);
    PlayerProgressManager::SetLastStageNumber(h, ta, 40);
    EXPECT_TRUE(StageUtils::HasNextStageToPlay(h, ta));
    EXPECT_EQ(StageUtils::GetNextStageNumber(h, ta), 41);
    PlayerProgressManager::SetLastStageNumber(h, ta, 134);
    EXPECT_FALSE(StageUtils::HasNextStageToPlay(h, ta));
    EXPECT_EQ(StageUtils::GetNextStageNumber(h, ta), 134);
    // Progress is kept per game mode, so finishing Hiragana leaves Katakana at 0 although both use
    // the same list.
    EXPECT_EQ(StageUtils::GetLastPlayedStageNumber(GameMode::Katakana, ta), 0);
}

// A damaged store can hold any number; the largest must not wrap round to "nothing played yet".
TEST_F(StageManagerTest, StageUtilsWithADamagedLastStage) {
    StageManager stageManager;
    const auto h = GameMode::Hiragana;
    const auto ta = StageMode::TimeAttack;
    // Written directly under the stored key, without going through PlayerProgressManager. Adding
    // one to INT_MAX overflows an int, so the code under test has to compare with the total
    // without relying on that sum.
    engine::PlayerPrefs::SetInt("Hiragana_TimeAttack_last_stage", INT_MAX);
    EXPECT_FALSE(StageUtils::HasNextStageToPlay(h, ta));
    EXPECT_EQ(StageUtils::GetNextStageNumber(h, ta), 134);
}

}  // namespace
