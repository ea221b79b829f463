/*
 * Writes a small game list into the test's data directory, points the engine's resources at it and
 * loads it through MoreGamesManager, to show what one malformed "iosAppId" costs. The cases share
 * one file, and WriteList writes it afresh before each load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "services/MoreGamesManager.h"
#include "support/TestEnvironment.h"

namespace {

class MoreGamesFileTest : public sorabi::test::EngineTest {
protected:
    void WriteList(const std::string& games) {
        std::filesystem::create_directories(DataDir() / "assets" / "Settings");
        std::ofstream(DataDir() / "assets" / "Settings" / "MoreGames.json") << "{\"games\": [" + games + "]}";
        engine::Resources::SetAssetsPath(DataDir() / "assets");
    }
};

// A slip in one entry costs that entry, with a warning naming it; the others still open their pages.
TEST_F(MoreGamesFileTest, AnEntryWhoseIosIdIsNotATextIsLeftOutWithAWarning) {
    struct Case {
        const char* iosAppId;  // the member as written; nullptr leaves it out
        bool kept;
    };
    // A JSON string passes, and so does a missing member. The text goes in as written: "5" without
    // inner quotes becomes the number 5, so two games remain, while "\"123\"" stays a string and
    // all three are kept.
    const Case cases[] = {
        {"5", false}, {"null", false}, {"[\"1\"]", false}, {"\"123\"", true}, {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iosAppId ? c.iosAppId : "absent");
        std::string middle = R"({"gameName": "GameB", "androidBundle": "b")";
        if (c.iosAppId != nullptr)
            middle += std::string(", \"iosAppId\": ") + c.iosAppId;
        middle += "}";
        WriteList(R"({"gameName": "GameA", "androidBundle": "a", "iosAppId": ""}, )" + middle +
                  R"(, {"gameName": "GameC", "androidBundle": "c"})");
        // Made anew for each case, so the counts of 0 or 1 belong to this load alone.
        engine::LogCapture log;
        auto games = MoreGamesManager::LoadGames();
        ASSERT_EQ(games.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(games.front().GetGameName(), GameName::GameA);
        EXPECT_EQ(games.back().GetGameName(), GameName::GameC);
        if (c.kept) {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
            EXPECT_TRUE(
                log.Contains("The entry GameB of Settings/MoreGames has an iosAppId that is not a text"));
        }
    }
}

}  // namespace
