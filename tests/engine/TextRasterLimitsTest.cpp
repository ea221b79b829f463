// Text far longer than its rectangle (a language file with a 10 MB value): the raster covers the
// rectangle, not the text, and what fits is still drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderResources.h"
#include "engine/ui/Text.h"

namespace {

using engine::FontLibrary;

// Builds just over 10 MiB of text that has spaces to wrap at and mixes Latin with Japanese
// letters. The piece is 12 bytes in UTF-8 (each kana takes three), so 873814 copies are appended
// and the last ends 8 bytes past the 10485760 asked for.
std::string HugeText() {
    std::string text;
    text.reserve(10u << 20);
    while (text.size() < (10u << 20))
        text += "kana カナ ";
    return text;
}

class TextRasterLimitsTest : public sorabi::test::UiTest {};

TEST_F(TextRasterLimitsTest, AHugeValueIsRasteredOnlyAsFarAsItsRectangle) {
    ASSERT_TRUE(FontLibrary::Init()) << "needs the game's fonts";
    struct Case {
        const char* name;
        bool wrap;
        engine::TextAnchor alignment;
    };
    const Case cases[] = {
        {"wrapped, from the top", true, engine::TextAnchor::UpperLeft},
        {"wrapped, centred", true, engine::TextAnchor::MiddleCenter},
        {"one line, not wrapped", false, engine::TextAnchor::LowerRight},
    };
    const std::string huge = HugeText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = Box("Huge", {540.0f, 960.0f}, {800.0f, 400.0f});
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(huge);
        text.SetFontSize(44);
        text.SetWrap(c.wrap);
        text.SetAlignment(c.alignment);
        sorabi::test::StepFrames(1);
        ASSERT_NE(text.RenderCache(), nullptr);
        const engine::TextTexture& raster = *text.RenderCache();
        EXPECT_GT(raster.width, 0);
        EXPECT_GT(raster.height, 0);
        // The raster may exceed the box by one font size on each side: 800 + 2 * 44 = 888 wide,
        // 400 + 2 * 44 = 488 high.
        EXPECT_LE(raster.width, 800 + 2 * 44);
        EXPECT_LE(raster.height, 400 + 2 * 44);
        engine::GameObject::Destroy(object);
        sorabi::test::StepFrames(1);
    }
}

TEST_F(TextRasterLimitsTest, LayoutOfAHugeValueStopsAtItsLineLimit) {
    ASSERT_TRUE(FontLibrary::Init()) << "needs the game's fonts";
    const std::string huge = HugeText();
    engine::Vector2 wrapped = FontLibrary::Measure(huge, 40, false, 600.0f);
    // Two font sizes are allowed per line, 80 at size 40, so the check does not depend on the
    // fonts' exact line spacing.
    EXPECT_LE(wrapped.y, static_cast<float>(FontLibrary::MAX_LINES) * 40.0f * 2.0f);
    // A wrap width of 0 means one unbroken line, so here the width is what has to stop; 2000 is
    // room to run past the limit.
    engine::Vector2 single = FontLibrary::Measure(huge, 40, false, 0.0f);
    EXPECT_LE(single.x, FontLibrary::MAX_LINE_PIXELS + 2000.0f);
    SDL_Surface* surface = FontLibrary::Render(huge, 40, false, 600.0f, 0, {600, 300, 0});
    ASSERT_NE(surface, nullptr);
    EXPECT_LE(surface->w, 600);
    // Equal, not merely at most: the wrapped text is far taller than 300, so the surface must use
    // the full height it is given.
    EXPECT_EQ(surface->h, 300);
    SDL_FreeSurface(surface);
}

// One word of megabytes (no space, no place to break): only what can fit its rectangle is measured, so
// the block it reports is bounded by the rectangle's width or the line limit, not by the text.
TEST_F(TextRasterLimitsTest, AWordOfMegabytesIsMeasuredOnlyAsFarAsItCanShow) {
    ASSERT_TRUE(FontLibrary::Init()) << "needs the game's fonts";
    struct Case {
        const char* name;
        std::size_t bytes;
        char letter;
        float wrapWidth;
    };
    const Case cases[] = {
        {"a 10 MB text on one line", 10u << 20, 'a', 0.0f},
        {"a 900 KiB leaderboard name on one line", 900u << 10, 'W', 0.0f},
        {"a 2 MB word wrapped at 600", 2u << 20, 'm', 600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parentheses pick the count-and-letter constructor; braces would ask for a string made of
        // two characters.
        const std::string word(c.bytes, c.letter);
        engine::Vector2 block = FontLibrary::Measure(word, 40, false, c.wrapWidth);
        if (c.wrapWidth > 0.0f) {
            EXPECT_LE(block.x, c.wrapWidth + 1.0f);
            EXPECT_LE(block.y, static_cast<float>(FontLibrary::MAX_LINES) * 40.0f * 2.0f);
        } else {
            // Measuring stops only once the limit is passed, so the width must lie above it, but
            // by no more than 256 letters of 40 each, 10240 pixels.
            EXPECT_GT(block.x, FontLibrary::MAX_LINE_PIXELS);
            EXPECT_LE(block.x, FontLibrary::MAX_LINE_PIXELS + 256.0f * 40.0f);
        }
        SDL_Surface* surface = FontLibrary::Render(word, 40, false, c.wrapWidth, 0, {600, 300, 0});
        ASSERT_NE(surface, nullptr);
        EXPECT_LE(surface->w, 600);
        // Only an upper bound here, because an unwrapped word is a single line and may be lower
        // than the 300 available.
        EXPECT_LE(surface->h, 300);
        SDL_FreeSurface(surface);
    }
}

}  // namespace
