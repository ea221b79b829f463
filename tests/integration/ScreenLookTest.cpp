/*
 * Opens play and end-of-stage screens in several languages and checks that their texts can be
 * drawn, fit their rectangles and stay on the screen. The language is the test parameter: StartIn
 * stores it in the preferences before the stage starts. Check then waits, passes the screen's root
 * object to CheckTexts, which walks down through the active children, and last saves a picture if
 * a directory is set. The language name goes into the picture names, so the runs do not overwrite
 * each other's files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "integration/PlayHarness.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"

namespace {

using sorabi::test::GamePlayTest;

// Decodes the UTF-8 character at i and moves i past it; i must be inside the text. The lead byte
// tells how many bytes follow, and each of those adds six bits. For E3 81 82 the lead gives two
// more bytes and the value 3, then 0xC1, then 0x3042, and i moves on by 3.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // The bound keeps a character cut off at the end from reading past the text. The index may
    // then land beyond the size, so callers must loop with a less-than test.
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
        code = (code << 6) | (byte(i + k) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Every text on show has a glyph for each of its characters, fits its rectangle at the size it is drawn
// at, and lies on the screen.
void CheckTexts(const engine::GameObject& object, const std::string& where) {
    // Children of an inactive object are inactive in the hierarchy as well, so the whole branch
    // can be skipped.
    if (!object.IsActiveInHierarchy())
        return;
    if (auto* text = object.GetComponent<engine::Text>(); text != nullptr && !text->GetText().empty()) {
        const std::string& value = text->GetText();
        for (std::size_t i = 0; i < value.size();) {
            char32_t code = NextCodePoint(value, i);
            // Spaces, line breaks and other control characters draw nothing and need no glyph.
            if (code > 0x20) {
                EXPECT_TRUE(engine::FontLibrary::HasGlyph(code))
                    << where << ": no glyph for U+" << std::hex << static_cast<unsigned>(code) << " in "
                    << value;
            }
        }
        engine::Rect rect = text->GetRectTransform().GetWorldRect();
        engine::Vector2 size = text->GetPreferredSize();
        // The preferred size is in the text's own units and the rectangle in world units, so this
        // ratio converts between them. A text 200 wide that covers 100 on screen has scale 0.5,
        // and a preferred width of 180 then counts as 90. The floor of 1 avoids dividing by zero
        // for an empty rectangle.
        engine::Vector2 scale = {rect.width / std::max(text->GetRectTransform().GetSize().x, 1.0f),
                                 rect.height / std::max(text->GetRectTransform().GetSize().y, 1.0f)};
        EXPECT_LE(size.x * scale.x, rect.width + 1.0f)
            << where << ": too wide: " << object.GetPath() << " " << value;
        EXPECT_LE(size.y * scale.y, rect.height + 1.0f)
            << where << ": too tall: " << object.GetPath() << " " << value;
        EXPECT_GE(rect.x, -1.0f) << object.GetPath();
        // The screen is taken as 1080 by 1920, with one unit of slack on each side for rounding.
        EXPECT_LE(rect.x + rect.width, 1081.0f) << object.GetPath();
        EXPECT_GE(rect.y, -1.0f) << object.GetPath();
        EXPECT_LE(rect.y + rect.height, 1921.0f) << object.GetPath();
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
        CheckTexts(*object.GetChild(i), where);
}

class ScreenLookTest : public GamePlayTest, public testing::WithParamInterface<Language> {
protected:
    // Pictures land in $SORABI_SCREENSHOTS when set, so a person can look at them.
    void Picture(const std::string& name) {
        const char* dir = std::getenv("SORABI_SCREENSHOTS");
        if (dir == nullptr)
            return;
        std::filesystem::create_directories(dir);
        player->Screenshot(std::filesystem::path(dir) / (name + ".png"));
    }
    // The wait comes first so that texts are measured after the screen has had time to settle.
    // Failed expectations do not stop the test, so the picture is saved for a bad screen too.
    void Check(const char* screen, const std::string& name) {
        player->Seconds(1.6f);
        SCOPED_TRACE(name);
        CheckTexts(*engine::GameObject::FindByPath(std::string("UIManager/") + screen), name);
        Picture(name);
    }
    std::string Tag() const { return LanguageExtension::GetName(GetParam()); }

    void StartIn(GameMode gameMode, StageMode stageMode, int stage) {
        // Must come before StartStage, which loads the scene, so that the game starts with this
        // language already stored.
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey,
                                    static_cast<int>(GetParam()));
        StartStage(gameMode, stageMode, stage);
    }
};

TEST_P(ScreenLookTest, PlayScreens) {
    StartIn(GameMode::Katakana, StageMode::TimeAttack, 40);
    Check("InGame", "play-time-attack-" + Tag());
    StartIn(GameMode::Kanji, StageMode::Learning, 30);
    Check("InGame", "play-kanji-learning-" + Tag());
}

TEST_P(ScreenLookTest, EndOfStageScreens) {
    StartIn(GameMode::Hiragana, StageMode::TimeAttack, 2);
    for (int i = 0; i < 40 && IsOnScreen("InGame"); ++i) {
        // Every fourth answer is wrong, starting with i = 3, so the end screen shows a mixed
        // result.
        ASSERT_TRUE(Answer(i % 4 != 3));
        ASSERT_TRUE(WaitForNextRound());
    }
    ASSERT_TRUE(IsOnScreen("GameOver"));
    Check("GameOver", "end-time-attack-" + Tag());
    StartIn(GameMode::Hiragana, StageMode::Learning, 1);
    for (int i = 0; i < 200 && IsOnScreen("InGame"); ++i) {
        // Tries a wrong box when i is 2, 7, 12 and so on. If the board has no wrong box, nothing
        // was tapped and the right one is taken instead, so the round still moves on.
        Answer(i % 5 != 2) || Answer(true);
        ASSERT_TRUE(WaitForNextRound());
    }
    ASSERT_TRUE(IsOnScreen("GameOver"));
    Check("GameOver", "end-learning-" + Tag());
}

// Runs both tests once per language. The generated name becomes part of the test name, so it must
// be unique and made of characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLookTest,
                         testing::Values(Language::English, Language::Japanese, Language::Thai),
                         [](const auto& info) { return LanguageExtension::GetName(info.param); });

}  // namespace
