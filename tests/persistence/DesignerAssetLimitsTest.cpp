// Designer assets that a broken tool or a hostile edit could leave behind: nested far too deep, holding a
// value of megabytes, or simply huge. The game falls back as for a missing asset, with a short message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "localization/LocalizationSettings.h"
#include "persistence/BriskoLogger.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using Com::BriskoGameStudio::Logger::BriskoLogger;

// Wraps inner in depth pairs of brackets: Nested(2) gives "[[1]]".
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Each test gets its own assets folder, with the Settings folder already in it because opening an
// output file does not create directories.
class DesignerAssetLimitsTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(assets.Path() / "Settings");
        engine::Resources::SetAssetsPath(assets.Path());
    }
    // Takes the path as the loader does, without the extension. Binary mode keeps the size on disk
    // equal to the size of the text, and an existing file is replaced.
    void WriteAsset(const std::string& path, const std::string& text) {
        std::ofstream(assets.Path() / (path + ".json"), std::ios::binary) << text;
    }
    // The longest message the load wrote.
    static std::size_t Longest(const engine::LogCapture& log) {
        std::size_t longest = 0;
        for (const auto& entry : log.Entries())
            longest = std::max(longest, entry.message.size());
        return longest;
    }
    sorabi::test::TempDir assets;
};

TEST_F(DesignerAssetLimitsTest, LocalizationSettingsThatCannotBeUsedFallBackWithAShortMessage) {
    struct Case {
        const char* name;
        std::string defaultLanguage;
        // A fragment the message must contain, showing that it describes the bad value.
        const char* said;
    };
    // Only the first value is nested too deep. Fifty levels can be parsed, so that value fails for
    // being an array, and it counts as one item because only the outermost level is described.
    const Case cases[] = {
        {"nested 100,000 deep", Nested(100000), "levels deep"},
        {"nested within the limit", Nested(50), "an array of 1 items"},
        {"a value of half a megabyte", "\"" + std::string(500000, 'x') + "\"", "\"xxxx"},
        {"an object", "{\"a\": 1, \"b\": 2}", "an object of 2 members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset(LocalizationSettings::AssetPath,
                   "{\"languageSource\": \"SystemLanguage\", \"defaultLanguage\": " + c.defaultLanguage +
                       ", \"supportedLanguages\": []}");
        engine::LogCapture log;
        LocalizationSettings settings = LocalizationSettings::Load();
        // The file's own list is empty, so the full count of languages cannot have come from it.
        EXPECT_EQ(settings.supportedLanguages.size(),
                  LocalizationSettings::AllLanguages().supportedLanguages.size());
        EXPECT_TRUE(log.Contains(c.said));
        // The cap shows that a value of 500,000 characters is quoted only in part: its beginning
        // is there, the rest is cut.
        EXPECT_LT(Longest(log), 600u);
    }
}

TEST_F(DesignerAssetLimitsTest, LoggerSettingsThatCannotBeUsedFallBackToWarningWithAShortMessage) {
    for (const std::string& level : {Nested(100000, "\"Log\""), "\"" + std::string(500000, 'L') + "\""}) {
        WriteAsset(BriskoLogger::LoggerSettingsPath,
                   "{\"logLevelInEditor\": \"Debug\", \"logLevelInBuild\": " + level + "}");
        // Must follow the write, so the check below reads this round's file and not the settings
        // kept from the last one.
        BriskoLogger::Reset();
        engine::LogCapture log;
        // Warning passing while Log is held back identifies the fallback; the valid editor level,
        // Debug, would have admitted both.
        EXPECT_TRUE(BriskoLogger::IsLogLevelEnabled(Com::BriskoGameStudio::Logger::LogLevel::Warning));
        EXPECT_FALSE(BriskoLogger::IsLogLevelEnabled(Com::BriskoGameStudio::Logger::LogLevel::Log));
        EXPECT_GE(log.Count(engine::LogType::Error), 1);
        EXPECT_LT(Longest(log), 600u);
    }
    // Drops what was read from the private folder before that folder goes away.
    BriskoLogger::Reset();
}

TEST_F(DesignerAssetLimitsTest, AnAssetOverTheSizeLimitIsNotRead) {
    // Spaces after a value are legal JSON, so the text stays valid and only its size can be the
    // reason for refusal: the limit plus the 8 bytes of the object.
    std::string padding(engine::Resources::MAX_ASSET_BYTES, ' ');
    WriteAsset("Settings/Big", "{\"a\": 1}" + padding);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::LoadJson("Settings/Big").has_value());
    EXPECT_TRUE(log.Contains("bytes, more than the"));
    // The same path loads once the file is small, so the refusal is not remembered.
    WriteAsset("Settings/Big", "{\"a\": 1}");
    EXPECT_TRUE(engine::Resources::LoadJson("Settings/Big").has_value());
}

}  // namespace
