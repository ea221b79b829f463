/*
 * Loads assets by a path relative to an assets directory and without the extension, either as JSON
 * converted to a C++ type or as plain text. The fixture points the loader at a temporary
 * directory, which the tests fill through Write. A missing asset gives an empty optional and no
 * log entry, while a malformed one gives an empty optional and one error.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

struct Tuning {
    int delay = 0;
    float speed = 0.0f;
    std::string name;
};

// The JSON library finds this function by argument-dependent lookup, so it must share a namespace
// with Tuning. The at calls throw when a key is absent, which makes delay and speed required; name
// falls back to an empty string.
void from_json(const nlohmann::json& json, Tuning& tuning) {
    json.at("delay").get_to(tuning.delay);
    json.at("speed").get_to(tuning.speed);
    tuning.name = json.value("name", "");
}

class ResourcesTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::make_unique<sorabi::test::TempDir>();
        // Write relies on this directory, since an ofstream creates files but no directories.
        fs::create_directories(assets->Path() / "Settings");
        Resources::SetAssetsPath(assets->Path());
    }
    // Takes the name with its extension, unlike the loader. The temporary stream closes within the
    // statement, so the file is complete on return.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets->Path() / relative, std::ios::binary) << text;
    }
    std::unique_ptr<sorabi::test::TempDir> assets;
};

TEST_F(ResourcesTest, LoadsTypedAssetsAndTexts) {
    Write("Settings/Game Tuning.json", R"({"delay": 2, "speed": 1.5, "name": "かな"})");
    Write("Settings/Notes.txt", "a=b\n");
    auto tuning = Resources::Load<Tuning>("Settings/Game Tuning");
    ASSERT_TRUE(tuning.has_value());
    EXPECT_EQ(tuning->delay, 2);
    EXPECT_FLOAT_EQ(tuning->speed, 1.5f);
    EXPECT_EQ(tuning->name, "かな");
    EXPECT_EQ(Resources::LoadText("Settings/Notes").value_or(""), "a=b\n");
}

TEST_F(ResourcesTest, MissingAssetGivesNothingSilently) {
    engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<Tuning>("Settings/Nowhere").has_value());
    EXPECT_FALSE(Resources::LoadText("Settings/Nowhere").has_value());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, MalformedAssetGivesNothingAndNamesTheFile) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The cut-off text and the empty file fail while parsing. The other two are valid JSON and
    // fail later, in from_json: "two" is no integer, and an array has no keys.
    for (const Case& c :
         {Case{R"({"delay": 2,)", "parse_error"}, Case{R"({"delay": "two", "speed": 1})", "type_error"},
          Case{R"([1, 2])", "type_error"}, Case{"", "parse_error"}}) {
        Write("Settings/Broken.json", c.text);
        // A new capture in each round keeps the expected count at one.
        engine::LogCapture log;
        EXPECT_FALSE(Resources::Load<Tuning>("Settings/Broken").has_value()) << c.text;
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains("Broken.json")) << c.text;
        EXPECT_TRUE(log.Contains(c.why)) << log.Entries()[0].message;
    }
}

TEST(ResourcesPath, ExplicitChoiceThenEnvironmentThenBuildTree) {
    EXPECT_EQ(Resources::ResolveAssetsPath(fs::path("/somewhere")), fs::path("/somewhere"));
    ::setenv("SORABI_ASSETS", "/from/env", 1);
    EXPECT_EQ(Resources::ResolveAssetsPath(), fs::path("/from/env"));
    ::unsetenv("SORABI_ASSETS");
    // With the variable removed, the answer is the directory compiled in through the macro.
    EXPECT_EQ(Resources::ResolveAssetsPath(), fs::path(SORABI_ASSETS_SOURCE_DIR));
}

}  // namespace
