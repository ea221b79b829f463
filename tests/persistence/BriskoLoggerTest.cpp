/*
 * Checks which messages BriskoLogger lets through to the engine log and with what type. A test
 * places a settings file in a private assets folder, writes one message per level and compares
 * what a LogCapture collected. The logger is static and keeps state between calls, so it is reset
 * around each test and before settings are changed within one. Settings that are absent or
 * malformed put the threshold at Warning, and the editor-only variants depend on the development
 * build flag as well.
 */
#include "persistence/BriskoLogger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "support/TestEnvironment.h"

namespace {

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Com::BriskoGameStudio::Logger::LogColor;
using Com::BriskoGameStudio::Logger::LogLevel;

// The complete text of the warning, since the tests compare whole messages.
const char* MissingSettings =
    "[BriskoLogger]: {IsLogLevelEnabled} Arquivo de configuracao NAO foi encontrado. LogLevel 'Warning' será "
    "utilizado como fallback.";

class BriskoLoggerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BriskoLogger::Reset();
    }
    void TearDown() override {
        BriskoLogger::Reset();
        EngineTest::TearDown();
    }
    // Points the assets at a private folder holding these settings (or none).
    void UseSettings(const std::string& json) {
        // The folder is made even for an empty string, which then leaves it without a settings
        // file. A second call truncates the file of the first.
        std::filesystem::create_directories(assets.Path() / "Settings");
        if (!json.empty())
            std::ofstream(assets.Path() / "Settings" / "Brisko Logger Settings.json") << json;
        engine::Resources::SetAssetsPath(assets.Path());
    }
    // Goes from the least to the most severe, so a threshold keeps an unbroken tail of the list.
    static void WriteEveryLevel() {
        BriskoLogger::LogVerbose("verbose");
        BriskoLogger::LogDebug("debug");
        BriskoLogger::Log("log");
        BriskoLogger::LogWarning("warning");
        BriskoLogger::LogError("error");
    }
    static std::vector<std::string> Messages(const engine::LogCapture& log) {
        std::vector<std::string> messages;
        for (const auto& entry : log.Entries())
            messages.push_back(entry.message);
        return messages;
    }
    sorabi::test::TempDir assets;
};

// UseSettings is not called, so the settings that ship with the game are the ones read.
TEST_F(BriskoLoggerTest, ShippedSettingsLoadAndFilterAtWarning) {
    engine::LogCapture log;
    WriteEveryLevel();
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"warning", "error"}));
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[1].type, engine::LogType::Error);
}

TEST_F(BriskoLoggerTest, BuildLevelDecidesWhatIsWritten) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Error", {"error"}},
        {"Log", {"log", "warning", "error"}},
        {"Verbose", {"verbose", "debug", "log", "warning", "error"}},
    };
    // The editor level stays at Verbose throughout; reading the wrong field would let all five
    // messages through in the "Error" and "Log" cases.
    for (const auto& [level, expected] : cases) {
        // Makes the logger forget the settings of the previous case, so the new file counts.
        BriskoLogger::Reset();
        UseSettings(std::string(R"({"logLevelInEditor":"Verbose","logLevelInBuild":")") + level + "\"}");
        engine::LogCapture log;
        WriteEveryLevel();
        EXPECT_EQ(Messages(log), expected) << level;
    }
}

TEST_F(BriskoLoggerTest, NumericLevelsAreReadToo) {
    UseSettings(R"({"logLevelInEditor":1,"logLevelInBuild":4})");
    engine::LogCapture log;
    WriteEveryLevel();
    // A build level of 4 admits debug and everything more severe, but not verbose.
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"debug", "log", "warning", "error"}));
}

// The warning is repeated, not given once. Log yields the warning and is filtered out; LogError
// yields the warning and then its own message, which makes three entries.
TEST_F(BriskoLoggerTest, MissingSettingsWarnOnEveryFilteredCall) {
    UseSettings("");
    engine::LogCapture log;
    BriskoLogger::Log("hidden");
    BriskoLogger::LogError("shown");
    EXPECT_EQ(Messages(log), (std::vector<std::string>{MissingSettings, MissingSettings, "shown"}));
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
}

TEST_F(BriskoLoggerTest, MalformedSettingsCountAsMissing) {
    // "Loud" is no level. The valid editor level beside it does not rescue the file, and the debug
    // message stays hidden.
    UseSettings(R"({"logLevelInEditor":"Debug","logLevelInBuild":"Loud"})");
    engine::LogCapture log;
    BriskoLogger::LogDebug("hidden");
    // The bad file is reported as an error of its own, in addition to the usual warning about
    // missing settings.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(log.Count(MissingSettings), 1);
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST_F(BriskoLoggerTest, EditorVariantsAreSilentInTheShippedProgram) {
    // Both levels admit everything, so silence below can only come from the build flag.
    UseSettings(R"({"logLevelInEditor":"Verbose","logLevelInBuild":"Verbose"})");
    auto writeAll = [] {
        BriskoLogger::LogIfEditor("1");
        BriskoLogger::LogIfEditorOrDevelopmentBuild("2");
        BriskoLogger::LogWarningIfEditor("3");
        BriskoLogger::LogWarningIfEditorOrDevelopmentBuild("4");
        BriskoLogger::LogErrorIfEditor("5");
        BriskoLogger::LogErrorIfEditorOrDevelopmentBuild("6");
    };
    engine::Application::SetDevelopmentBuild(false);
    {
        // The inner scope ends this capture before the second one starts.
        engine::LogCapture log;
        writeAll();
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(BriskoLogger::FormatWithColor("plain", LogColor::Green()), "plain");
    }
    engine::Application::SetDevelopmentBuild(true);
    engine::LogCapture log;
    writeAll();
    // In a development build the variants named only for the editor write too.
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_EQ(BriskoLogger::FormatWithColor("hi", LogColor::Green()), "<color=#00FF00>hi</color>");
}

}  // namespace
