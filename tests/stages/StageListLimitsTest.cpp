// Stage lists far past anything the tools make: refused whole and at once, with an error that says why.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/StageManager.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A list of valid stages just past the size limit: only its size is wrong with it.
std::string OversizedList() {
    std::string list = "[";
    // The size is tested before each append, so the loop ends with the first element that crosses
    // the limit. The closing bracket then makes the text complete JSON.
    for (int i = 1; list.size() <= BaseStageManager::MAX_LIST_BYTES; ++i) {
        list += (i > 1 ? "," : "") + std::string("{\"stageNumber\":") + std::to_string(i) +
                ",\"minLevel\":1,\"maxLevel\":2,\"wavesCount\":10,\"time\":30}";
    }
    return list + "]";
}

class StageListLimitsTest : public sorabi::test::EngineTest {};

TEST_F(StageListLimitsTest, AnImportPastTheLimitOrNestedTooDeepAddsNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::string json;
        const char* said;
    };
    // The nested text is balanced, so its depth is what must be reported, not a missing bracket.
    const Case cases[] = {
        {"past the size limit", OversizedList(), "acima do limite"},
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), "levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KanaStageManagerTimeAttack list;
        engine::LogCapture log;
        list.Import(c.json);
        EXPECT_EQ(list.GetStagesCount(), 0);
        ASSERT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.said));
        // The message has to stay short: it may not quote the refused text, which is 200,000
        // characters long in the nested case.
        EXPECT_LT(log.Entries()[0].message.size(), 500u);
    }
}

TEST_F(StageListLimitsTest, AShippedListFilePastTheLimitLeavesOnlyThatListEmpty) {
    sorabi::test::TempDir assets;
    fs::create_directories(assets.Path() / "Stages");
    // All shipped lists are copied first, so that the other modes still find their files. PathOf
    // must be asked before SetAssetsPath below points the resources at the temporary folder.
    fs::copy(engine::Resources::PathOf("Stages"), assets.Path() / "Stages",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Opening the file truncates the copied list. The stream is a temporary, so it is flushed and
    // closed at the end of this statement, before the manager reads the file.
    std::ofstream(assets.Path() / (std::string(StageManager::KanaTimeAttackStagesPath) + ".json"),
                  std::ios::binary)
        << OversizedList();
    engine::Resources::SetAssetsPath(assets.Path());

    engine::LogCapture log;
    // Adding the component loads the lists, which is why the assets path and the log capture are
    // set up before it.
    auto& manager = engine::GameObject::Create("StageManager").AddComponent<StageManager>();
    EXPECT_TRUE(log.Contains("KanaTimeAttack.json tem"));
    EXPECT_TRUE(log.Contains("A lista ficará vazia"));
    manager.SetGameMode(GameMode::Hiragana);
    manager.SetStageMode(StageMode::TimeAttack);
    EXPECT_EQ(manager.GetStagesCount(), 0);
    // The Learning list of the same game mode is still filled, so the damage stays within the one
    // refused file.
    manager.SetStageMode(StageMode::Learning);
    EXPECT_GT(manager.GetStagesCount(), 0);
}

}  // namespace
