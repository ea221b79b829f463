/*
 * Checks that settings are read by dotted key and type from JSON, that environment variables
 * outrank the file, and that bad files give short errors. Config is static, so a test first loads
 * the text or file it needs and then asks for values. A made-up key runs through the cases so that
 * errors and logs can be searched for leaked values.
 */
#include "engine/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Config;

// The JSON texts below spell out the same characters; they must stay equal, or the searches for a
// leak would pass without checking anything.
constexpr const char* SECRET = "s3cr3t-key-0451";

class ConfigTest : public sorabi::test::EngineTest {
protected:
    void TearDown() override {
        // Variables last as long as the process and outrank the file, so one left set would change
        // the results of later tests. A test that sets another name must add it here.
        for (const char* name : {"SORABI_LEADERBOARD_BASEURI", "SORABI_LEADERBOARD_TIMEOUT",
                                 "SORABI_LEADERBOARD_APIKEY", "SORABI_ANALYTICS_ENABLED"})
            unsetenv(name);
        EngineTest::TearDown();
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = files.Path() / name;
        // Binary mode keeps the bytes as given, so Read can later compare the file with the text
        // exactly.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    sorabi::test::TempDir files;
};

TEST_F(ConfigTest, TypedValuesByDottedKeyWithFallbacks) {
    std::string error;
    ASSERT_TRUE(Config::LoadText(R"({"leaderboard": {"baseUri": "http://127.0.0.1:8080", "timeout": 12,
        "apiKey": "s3cr3t-key-0451"}, "analytics": {"enabled": false, "sampleRate": 0.25}, "playerName": "Aiko"})",
                                 "test", error))
        << error;
    EXPECT_EQ(Config::Get<std::string>("leaderboard.baseUri"), "http://127.0.0.1:8080");
    EXPECT_EQ(Config::Get<int>("leaderboard.timeout"), 12);
    // The lookup gives an optional, and an empty one is not equal to false, so this also proves
    // that the key was found.
    EXPECT_EQ(Config::Get<bool>("analytics.enabled"), false);
    EXPECT_EQ(Config::Get<double>("analytics.sampleRate"), 0.25);
    EXPECT_EQ(Config::Get("playerName", "nobody"), "Aiko");
    EXPECT_EQ(Config::Get("leaderboard.retries", 3), 3);
    EXPECT_FALSE(Config::Has("leaderboard.missing"));
    EXPECT_FALSE(Config::Get<std::string>("leaderboard").has_value());  // an object is not a text

    // A value of the wrong type is not guessed at; the warning names the key and never the value.
    engine::LogCapture log;
    EXPECT_EQ(Config::Get("leaderboard.apiKey", 7), 7);
    EXPECT_EQ(Config::Get<std::string>("leaderboard.timeout"), std::nullopt);
    // The capture began after the lookups above, so the two warnings belong to the text read as a
    // number and the number read as a text.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("leaderboard.apiKey"));
    EXPECT_FALSE(log.Contains(SECRET));
}

TEST_F(ConfigTest, TheEnvironmentOverridesTheFile) {
    std::string error;
    ASSERT_TRUE(
        Config::LoadText(R"({"leaderboard": {"baseUri": "http://file", "timeout": 12}})", "test", error));
    // Letters are raised to capitals and dots and hyphens become underscores, behind a SORABI_
    // prefix. The capital inside baseUri adds no underscore.
    EXPECT_EQ(Config::EnvironmentName("leaderboard.baseUri"), "SORABI_LEADERBOARD_BASEURI");
    EXPECT_EQ(Config::EnvironmentName("remote-config.url"), "SORABI_REMOTE_CONFIG_URL");
    setenv("SORABI_LEADERBOARD_BASEURI", "http://127.0.0.1:9", 1);
    setenv("SORABI_LEADERBOARD_APIKEY", SECRET, 1);
    setenv("SORABI_ANALYTICS_ENABLED", "yes", 1);
    EXPECT_EQ(Config::Get<std::string>("leaderboard.baseUri"), "http://127.0.0.1:9");
    // The file has no apiKey, so a variable can supply a key as well as replace one.
    EXPECT_EQ(Config::Get<std::string>("leaderboard.apiKey"), SECRET);
    EXPECT_TRUE(Config::Has("leaderboard.apiKey"));
    EXPECT_EQ(Config::Get<bool>("analytics.enabled"), true);

    // A variable that does not read as the type falls back to the file, saying which variable.
    engine::LogCapture log;
    setenv("SORABI_LEADERBOARD_TIMEOUT", "twelve", 1);
    EXPECT_EQ(Config::Get<int>("leaderboard.timeout"), 12);
    setenv("SORABI_LEADERBOARD_APIKEY", "9x", 1);
    // The leading 9 is not taken as a number, and the file has no value to fall back on, so
    // nothing is returned.
    EXPECT_EQ(Config::Get<int>("leaderboard.apiKey"), std::nullopt);
    EXPECT_TRUE(log.Contains("SORABI_LEADERBOARD_TIMEOUT"));
    EXPECT_FALSE(log.Contains("twelve"));
    EXPECT_FALSE(log.Contains("9x"));
}

// 100000 nested lists, far past the limit of 64 levels. It lives at namespace scope because the
// case table keeps a bare pointer to its characters.
const std::string DEEP = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";

TEST_F(ConfigTest, BadFilesAreOneLineErrorsThatQuoteNothingAndChangeNothing) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file is not there
        // Decides whether an absent file is an error: with false, absent-default.json loads as an
        // empty configuration.
        bool required;
        bool ok;
        // A part of the expected error, looked for only when ok is false.
        const char* says;
    };
    const Case cases[] = {
        {"absent-default.json", nullptr, false, true, ""},
        {"absent.json", nullptr, true, false, "does not exist"},
        {"broken.json", "{\n  \"apiKey\": \"s3cr3t-key-0451\n}", true, false, "not valid JSON (line 2"},
        {"truncated.json", "{\"apiKey\": \"s3cr3t-key-0451\"", false, false, "not valid JSON"},
        {"list.json", "[\"s3cr3t-key-0451\"]", true, false, "must hold a JSON object"},
        {"empty.json", "", true, false, "not valid JSON"},
        {"huge-number.json", "{\"apiKey\": \"s3cr3t-key-0451\", \"volume\": 1e999}", true, false,
         "not valid JSON (a number out of range)"},
        {"tiny-number.json", "{\"a\": [-1e999]}", false, false, "not valid JSON (a number out of range)"},
        {"nested.json", DEEP.c_str(), true, false, "not valid JSON (nested more than 64 levels deep)"},
        {"folder.json", nullptr, true, false, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Gives every case an earlier value to lose, so the check for "old" below shows that a
        // failed load also clears what was there.
        ASSERT_TRUE(Config::LoadText(R"({"old": "value"})", "test", error));
        fs::path file = c.text != nullptr ? Write(c.name, c.text) : files.Path() / c.name;
        // A folder takes the file's place, so the path exists but cannot be read, unlike
        // absent.json.
        if (std::string(c.name) == "folder.json")
            fs::create_directories(file);
        engine::LogCapture log;
        EXPECT_EQ(Config::Load(file, c.required, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            // The broken text has a line break of its own, which must not reach the message.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_EQ(error.find(SECRET), std::string::npos) << error;
        }
        EXPECT_FALSE(log.Contains(SECRET));
        // Nothing from before survives, and the file is as the player left it.
        EXPECT_FALSE(Config::Has("old"));
        if (c.text != nullptr) {
            EXPECT_EQ(Read(file), c.text);
        }
    }
}

TEST_F(ConfigTest, TheDefaultFileIsInTheConfigDirectory) {
    engine::Application::SetConfigPath(files.Path());
    EXPECT_EQ(Config::DefaultFile(), files.Path() / "config.json");
    Write("config.json", R"({"playerName": "Ren"})");
    std::string error;
    ASSERT_TRUE(Config::Load(Config::DefaultFile(), false, error)) << error;
    // With required false an absent file would load without error too, so this value is what
    // proves that the file was read.
    EXPECT_EQ(Config::Get<std::string>("playerName"), "Ren");
}

}  // namespace
