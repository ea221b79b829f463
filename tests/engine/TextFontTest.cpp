#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "UiTestSupport.h"
#include "Utf8Decode.h"
#include "app/Gallery.h"
#include "engine/Debug.h"
#include "engine/render/FaceLookup.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace {

using engine::FontLibrary;
using engine::GameObject;
using engine::Text;
using engine::Vector2;

using sorabi::test::DecodeUtf8;

// A text laid out at size 40, and the line it ends with at a width a pixel more than `wide` needs.
struct LastLineCase {
    std::string text;
    std::string wide;
    std::string lastLine;
    float Width() const { return FontLibrary::Measure(wide, 40, false, 0.0f).x + 1.0f; }
};

class TextFontTest : public sorabi::test::UiTest {
protected:
    Text& MakeText(std::string value, Vector2 size) {
        GameObject& object = Box("Text", {540.0f, 960.0f}, size);
        auto& text = object.AddComponent<Text>();
        text.SetText(std::move(value));
        return text;
    }
};

// Whether the first `rows` rows of the two rasters hold the same pixels over the first's width.
testing::AssertionResult SameRows(const SDL_Surface* first, const SDL_Surface* second, int rows) {
    for (int y = 0; y < rows; ++y) {
        const char* a = static_cast<const char*>(first->pixels) + y * first->pitch;
        const char* b = static_cast<const char*>(second->pixels) + y * second->pitch;
        if (std::string_view(a, static_cast<std::size_t>(first->w) * 4) !=
            std::string_view(b, static_cast<std::size_t>(first->w) * 4))
            return testing::AssertionFailure() << "row " << y << " differs";
    }
    return testing::AssertionSuccess();
}

TEST_F(TextFontTest, EveryCharacterTheGameShowsHasAGlyphInOneOfTheFonts) {
    ASSERT_TRUE(FontLibrary::Init()) << "the Noto fonts are not installed";
    std::string all = Gallery::SAMPLE_LINE;
    for (const char* name : {"中文", "English", "Español", "한국어", "Français", "日本語", "Português",
                             "Tiếng Việt", "ไทย", "Indonesia", "Tagalog", "ひらがな カタカナ 漢字"})
        all += name;
    for (char32_t c : DecodeUtf8(all)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        EXPECT_TRUE(FontLibrary::HasGlyph(c)) << code;
    }
    // Scripts go to their own fonts: Thai is not drawn with the CJK font.
    EXPECT_EQ(FontLibrary::FaceFor(U'ไ'), 2);
    EXPECT_EQ(FontLibrary::FaceFor(U'か'), 0);
    // Thai vowels below the line reach deeper than the other fonts: the block makes room for them.
    EXPECT_GT(Text::Measure("ฤดู", 100, engine::FontStyle::Normal, 0.0f).y,
              Text::Measure("Ag", 100, engine::FontStyle::Normal, 0.0f).y);
}

TEST_F(TextFontTest, ACharacterNoFontHasWarnsOnceAndStillMeasures) {
    // The capture has to exist before the first Measure, because that call is the one that warns.
    engine::LogCapture log;
    const std::string text =
        "A\xF4\x8F\xBF\xBD"
        "B";  // U+10FFFD, a private-use character
    // The fourth argument is the wrap width; 0 leaves the text on one line unless it contains line
    // breaks.
    Vector2 first = Text::Measure(text, 40, engine::FontStyle::Normal, 0.0f);
    Vector2 again = Text::Measure(text, 40, engine::FontStyle::Normal, 0.0f);
    EXPECT_GT(first.x, 0.0f);
    EXPECT_EQ(first, again);
    EXPECT_EQ(log.Count("U+10FFFD"), 1);
    // Broken UTF-8 is drawn as replacement characters, never a crash.
    EXPECT_GT(Text::Measure("ok\xC3", 40, engine::FontStyle::Normal, 0.0f).x, 0.0f);
}

TEST_F(TextFontTest, WithNoFontsTextDrawsNothingAfterAWarningPerMissingFont) {
    // No subset of the game's own, and an empty font configuration: fontconfig knows no fonts at all.
    FcConfig* normal = FcConfigReference(nullptr);
    FontLibrary::Shutdown();
    engine::FaceLookup::SetSubsetDirectory(std::filesystem::path());
    FcConfig* empty = FcConfigCreate();
    FcConfigSetCurrent(empty);
    {
        engine::LogCapture log;
        EXPECT_FALSE(FontLibrary::Init());
        EXPECT_EQ(log.Count(engine::LogType::Warning), FontLibrary::FACE_COUNT + 1);
        EXPECT_TRUE(log.Contains("Noto Sans CJK JP"));
        EXPECT_EQ(Text::Measure("かな", 40, engine::FontStyle::Normal, 0.0f), Vector2::Zero());
        MakeText("かな", {300.0f, 100.0f}).SetResizeTextForBestFit(true);
        backend->RunFrames(2);
        EXPECT_FALSE(FontLibrary::HasGlyph(U'か'));
    }
    FontLibrary::Shutdown();
    engine::FaceLookup::SetSubsetDirectory(std::nullopt);
    FcConfigSetCurrent(normal);
    FcConfigDestroy(normal);
    FcConfigDestroy(empty);
    EXPECT_TRUE(FontLibrary::Init());
}

TEST_F(TextFontTest, WrappingBreaksAtSpacesAndBetweenCjkCharacters) {
    Vector2 line = Text::Measure("one two three four", 40, engine::FontStyle::Normal, 0.0f);
    // At 60% of the full width the four words need exactly two lines.
    Vector2 wrapped = Text::Measure("one two three four", 40, engine::FontStyle::Normal, line.x * 0.6f);
    EXPECT_LE(wrapped.x, line.x * 0.6f);
    EXPECT_NEAR(wrapped.y, line.y * 2.0f, 1.0f);
    // There is no space in this string, so a second line can come only from a break between two
    // kana.
    Vector2 kana = Text::Measure("かなかなかなかな", 40, engine::FontStyle::Normal, 170.0f);
    EXPECT_LE(kana.x, 170.0f);
    EXPECT_GE(kana.y, line.y * 2.0f - 1.0f);
    // Thai has no spaces between words; it still wraps, between words.
    const std::string thai = "ภาษาไทยเป็นภาษาที่สวยงาม";
    Vector2 thaiLine = Text::Measure(thai, 40, engine::FontStyle::Normal, 0.0f);
    Vector2 thaiWrapped = Text::Measure(thai, 40, engine::FontStyle::Normal, thaiLine.x * 0.6f);
    EXPECT_LE(thaiWrapped.x, thaiLine.x * 0.6f);
    // The Latin line height serves as a lower bound here, since a Thai line may be taller.
    EXPECT_GE(thaiWrapped.y, line.y * 2.0f - 1.0f);
    // A word longer than the line is broken rather than left sticking out, and says so.
    bool broke = false;
    Vector2 word = Text::Measure("Internationalization", 40, engine::FontStyle::Normal, 150.0f, &broke);
    EXPECT_TRUE(broke);
    EXPECT_LE(word.x, 150.0f);
    EXPECT_GE(word.y, line.y * 2.0f - 1.0f);
    // The flag is still true from the call before, so this also shows that Measure writes false
    // and does not merely leave it alone.
    Text::Measure("one two", 40, engine::FontStyle::Normal, 150.0f, &broke);
    EXPECT_FALSE(broke);
    Vector2 lines = Text::Measure("a\nb\nc", 40, engine::FontStyle::Normal, 0.0f);
    EXPECT_NEAR(lines.y, line.y * 3.0f, 1.0f);
}

// A last line of one or two characters cut from the text before it ("い。") takes pieces of the line before
// until it holds three, as long as the text keeps as many lines; a short word after a space, a line after a
// newline and a tail whose line before has no place to give stay as they are.
TEST_F(TextFontTest, ALoneTailOnTheLastLineTakesPiecesOfTheLineBefore) {
    ASSERT_TRUE(FontLibrary::Init()) << "the Noto fonts are not installed";
    const std::string glued = "ラ\u2060ン\u2060キ\u2060ン\u2060グ";
    const LastLineCase cases[] = {
        {"无法加载排行榜。请检查网络连接后重试。", "无法加载排行榜。请检查网络连接后重", "后重试。"},
        {"もう一度お試しください。", "もう一度お試しくださ", "ださい。"},
        {"Check your connection and try it.", "Check your connection and try i", "it."},
        {glued + "い。", glued, "い。"},
    };
    for (const LastLineCase& c : cases) {
        float width = c.Width();
        std::size_t start = FontLibrary::LastLineStart(c.text, 40, false, width);
        EXPECT_EQ(c.text.substr(start), c.lastLine) << c.text;
        EXPECT_EQ(FontLibrary::Measure(c.text, 40, false, width).y,
                  FontLibrary::Measure("a\nb", 40, false, 0.0f).y)
            << c.text << ": two lines";
    }
    const std::string apart = "接続を確認して\nい。";
    EXPECT_EQ(apart.substr(FontLibrary::LastLineStart(apart, 40, false, 1000.0f)), "い。");
}

// Korean puts spaces between its words and a word is not split across lines, though the rules allow a break
// between any two syllables; nor is a syllable parted from the Latin word or the number it follows. Japanese
// and English break where they did. At each width below the old layout cut the last word after its first
// syllable or letters.
TEST_F(TextFontTest, KoreanBreaksAtSpacesAndKeepsItsWordsWhole) {
    ASSERT_TRUE(FontLibrary::Init()) << "the Noto fonts are not installed";
    const LastLineCase cases[] = {
        {"연결을 확인하고", "연결을 확", "확인하고"},
        {"설정되어 있지 않습니다.", "설정되어 있지 않", "않습니다."},
        {"잠시 시간을 내어 평가해 주세요", "잠시 시간을 내어 평", "평가해 주세요"},
        {"공부는 Sorabi에서도", "공부는 Sorabi", "Sorabi에서도"},
        {"남은 문제 12개입니다", "남은 문제 12", "12개입니다"},
        {"좋아요 ㅎㅎㅎㅎ", "좋아요 ㅎ", "ㅎㅎㅎㅎ"},
        {"かなかなかな", "かなか", "なかな"},
        {"Check your connection", "Check your conn", "connection"},
    };
    for (const LastLineCase& c : cases) {
        SCOPED_TRACE(c.text);
        float width = c.Width();
        bool brokeWord = true;
        Vector2 wrapped = FontLibrary::Measure(c.text, 40, false, width, &brokeWord);
        EXPECT_FALSE(brokeWord);
        EXPECT_LE(wrapped.x, width);
        EXPECT_EQ(c.text.substr(FontLibrary::LastLineStart(c.text, 40, false, width)), c.lastLine);
    }
    // A word wider than the whole line still breaks between its syllables rather than sticking out.
    const std::string longWord = "잠시 순위표를불러오는중입니다";
    const float narrow = FontLibrary::Measure("순위표를불러", 40, false, 0.0f).x + 1.0f;
    bool brokeWord = false;
    Vector2 wrapped = FontLibrary::Measure(longWord, 40, false, narrow, &brokeWord);
    EXPECT_TRUE(brokeWord);
    EXPECT_LE(wrapped.x, narrow);
    EXPECT_NEAR(wrapped.y, FontLibrary::Measure("a\nb\nc", 40, false, 0.0f).y, 1.0f) << "three lines";
}

// The space after a word may hang past the line's end: a word that fits is neither cut nor sent down for it.
TEST_F(TextFontTest, AWordThatFitsBeforeItsSpaceStaysWholeOnItsLine) {
    ASSERT_TRUE(FontLibrary::Init()) << "the Noto fonts are not installed";
    const struct {
        std::string text;
        std::string wide;  // what the line holds, exactly
        std::string lastLine;
    } cases[] = {
        {"Connection failed", "Connection", "failed"},
        {"Try again later", "Try again", "later"},
        {"ステージ 10", "ステージ", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float width = FontLibrary::Measure(c.wide, 40, false, 0.0f).x;
        bool brokeWord = true;
        Vector2 wrapped = FontLibrary::Measure(c.text, 40, false, width, &brokeWord);
        EXPECT_FALSE(brokeWord);
        EXPECT_LE(wrapped.x, width + 0.5f);
        EXPECT_EQ(c.text.substr(FontLibrary::LastLineStart(c.text, 40, false, width)), c.lastLine);
    }
}

TEST_F(TextFontTest, BestFitPicksTheLargestSizeThatFitsWithinTheLimits) {
    Text& text = MakeText("Tiếng Việt · Español · Français", {300.0f, 120.0f});
    text.SetFontSize(80);
    EXPECT_EQ(text.GetFontSizeUsedForBestFit(), 80);  // off: the font size itself

    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(10);
    text.SetResizeTextMaxSize(60);
    int chosen = text.GetFontSizeUsedForBestFit();
    // Strictly between the limits, so the rectangle decided the size and not the minimum or
    // maximum.
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 60);
    // Measures with the rectangle's width as the wrap width and grants half a pixel for rounding.
    auto fits = [&](int size) {
        Vector2 extent = Text::Measure(text.GetText(), size, text.GetFontStyle(), 300.0f);
        return extent.x <= 300.5f && extent.y <= 120.5f;
    };
    EXPECT_TRUE(fits(chosen));
    // One size more must already overflow; otherwise a search that stops too early would pass.
    EXPECT_FALSE(fits(chosen + 1));

    text.SetText("Hi");  // short text: the maximum, which is settable
    EXPECT_EQ(text.GetFontSizeUsedForBestFit(), 60);
    text.SetResizeTextMaxSize(44);
    EXPECT_EQ(text.GetFontSizeUsedForBestFit(), 44);

    text.SetText(std::string(400, 'W'));  // cannot fit: the minimum
    EXPECT_EQ(text.GetFontSizeUsedForBestFit(), 10);

    // One long word: shrunk until it fits whole on a line, not broken at a larger size.
    text.SetText("Internationalization");
    int whole = text.GetFontSizeUsedForBestFit();
    // Starts as true so that the check below fails if Measure does not write it.
    bool broke = true;
    Vector2 extent = Text::Measure(text.GetText(), whole, text.GetFontStyle(), 300.0f, &broke);
    EXPECT_FALSE(broke);
    EXPECT_LE(extent.x, 300.5f);

    text.SetText("Hi");
    text.GetRectTransform().SetSizeDelta({300.0f, 20.0f});  // the rectangle decides too
    // A line is taller than its font size, so a height of 20 forces a size below 20 even though
    // the maximum is 44.
    EXPECT_LT(text.GetFontSizeUsedForBestFit(), 20);
}

TEST_F(TextFontTest, AnUnchangedTextIsRasterizedOnlyOnce) {
    Text& text = MakeText("Sorabi かな", {600.0f, 100.0f});
    backend->RunFrames(1);
    // The first frame makes the one raster; the later counts are compared with it.
    int after = backend->GetRenderer().GetTextRasterCount();
    EXPECT_EQ(after, 1);
    backend->RunFrames(5);
    EXPECT_EQ(backend->GetRenderer().GetTextRasterCount(), after);
    text.SetColor({1.0f, 0.0f, 0.0f, 0.5f});  // colour is applied when drawing
    backend->RunFrames(1);
    EXPECT_EQ(backend->GetRenderer().GetTextRasterCount(), after);
    text.SetText("Sorabi カナ");
    // Two frames run after the change, yet only one new raster may appear.
    backend->RunFrames(2);
    EXPECT_EQ(backend->GetRenderer().GetTextRasterCount(), after + 1);
}

// A short text (the stage clock's tenths, a score) is drawn as it is laid out: each run of one font is
// shaped once at most, a short run drawn lately not at all, and what is drawn is what a long text,
// measured first and drawn after, would show.
TEST_F(TextFontTest, AShortTextsRunsAreShapedOnceAndDrawnAsInALongText) {
    for (const std::string text : {"12.5 s", "64,9 วิ", "12.5秒", "Tiến độ 3/10", "かな Sorabi"}) {
        SCOPED_TRACE(text);
        std::size_t before = FontLibrary::GetShapedRunCount();
        Vector2 measured = FontLibrary::Measure(text, 48, true, 600.0f);
        std::size_t measuring = FontLibrary::GetShapedRunCount() - before;
        before = FontLibrary::GetShapedRunCount();
        SDL_Surface* shortOne = FontLibrary::Render(text, 48, true, 600.0f, 0);
        ASSERT_NE(shortOne, nullptr);
        EXPECT_LE(FontLibrary::GetShapedRunCount() - before, measuring) << "drawn runs are not shaped again";
        EXPECT_GT(measuring, 0u);
        before = FontLibrary::GetShapedRunCount();
        SDL_FreeSurface(FontLibrary::Render(text, 48, true, 600.0f, 0));
        EXPECT_EQ(FontLibrary::GetShapedRunCount(), before) << "its short runs were drawn a moment ago";
        EXPECT_EQ(shortOne->w, static_cast<int>(std::ceil(measured.x)));
        EXPECT_EQ(shortOne->h, static_cast<int>(measured.y));
        // The same first line in a text too long to be drawn while it is measured.
        SDL_Surface* longOne = FontLibrary::Render(text + "\n" + std::string(300, 'x'), 48, true, 600.0f, 0);
        ASSERT_NE(longOne, nullptr);
        ASSERT_GE(longOne->w, shortOne->w);
        int rows = std::min(shortOne->h, longOne->h);
        EXPECT_TRUE(SameRows(shortOne, longOne, rows));
        SDL_FreeSurface(shortOne);
        SDL_FreeSurface(longOne);
    }
}

// Words of Latin letters and digits break after their spaces, with or without the line-breaking rules,
// and a word with points and commas stays whole.
TEST_F(TextFontTest, WordsOfLettersAndDigitsBreakOnlyAfterTheirSpaces) {
    bool rulesBefore = FontLibrary::AreLineBreakRulesLoaded();
    auto width = [](const std::string& text) { return FontLibrary::Measure(text, 40, false, 0.0f).x; };
    const float space = width("a a") - width("aa");
    const float line = FontLibrary::Measure("A", 40, false, 0.0f).y;
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    for (const Case& c : {Case{"12.5 s", {"12.5", "s"}}, Case{"64,9 dtk", {"64,9", "dtk"}},
                          Case{"Sora  bi 2027", {"Sora", "bi", "2027"}}, Case{"v1.2.3,4", {"v1.2.3,4"}}}) {
        SCOPED_TRACE(c.text);
        // Room for the widest word and the spaces after it, not for a second word.
        float wrap = 0.0f;
        for (const std::string& word : c.words)
            wrap = std::max(wrap, width(word));
        wrap += 2.0f * space + 1.0f;
        bool brokeWord = true;
        Vector2 wrapped = FontLibrary::Measure(c.text, 40, false, wrap, &brokeWord);
        EXPECT_FALSE(brokeWord);
        EXPECT_LE(wrapped.x, wrap + 0.5f);
        EXPECT_NEAR(wrapped.y, line * static_cast<float>(c.words.size()), 1.0f);
        EXPECT_EQ(FontLibrary::Measure(c.text, 40, false, 4000.0f).x, width(c.text));
    }
    // Without a space a word does not break at its point: narrower than the line, it is broken by force.
    bool brokeWord = false;
    FontLibrary::Measure("12.5s", 40, false, width("12"), &brokeWord);
    EXPECT_TRUE(brokeWord);
    if (!rulesBefore) {
        EXPECT_FALSE(FontLibrary::AreLineBreakRulesLoaded()) << "these texts need no rules";
    }
}

// A clock's or a count's figures are drawn from glyphs made once, without shaping: pixel for pixel what
// shaping the whole text draws, in both weights and at the sizes the game shows them.
TEST_F(TextFontTest, FiguresAreDrawnWithoutShapingAsShapingDrawsThem) {
    ASSERT_EQ(TTF_WasInit() != 0 || TTF_Init() == 0, true);
    for (bool bold : {false, true}) {
        for (int size : {16, 24, 48, 110}) {
            const int face = FontLibrary::FaceFor(U'0');
            TTF_Font* font = TTF_OpenFont(FontLibrary::GetFacePath(face, bold).c_str(), size);
            ASSERT_NE(font, nullptr);
            for (const std::string text : {"64.9s", "0.0 s", "7,5 dtk", "123.4秒", "10/10", "98.6", "+5 s"}) {
                SCOPED_TRACE(text + " at " + std::to_string(size) + (bold ? " bold" : ""));
                for (char32_t c : DecodeUtf8(text))
                    ASSERT_EQ(FontLibrary::FaceFor(c), face);
                SDL_Surface* shaped =
                    TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
                SDL_Surface* drawn = FontLibrary::Render(text, size, bold, 0.0f, 0);
                ASSERT_NE(shaped, nullptr);
                ASSERT_NE(drawn, nullptr);
                EXPECT_EQ(drawn->w, shaped->w);
                // The whole text shaped as one run, laid into a raster as the library lays its runs.
                SDL_Surface* expected =
                    SDL_CreateRGBSurfaceWithFormat(0, drawn->w, drawn->h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_FillRect(expected, nullptr, SDL_MapRGBA(expected->format, 255, 255, 255, 0));
                SDL_SetSurfaceBlendMode(shaped, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(shaped, nullptr, expected, nullptr);
                EXPECT_TRUE(SameRows(drawn, expected, drawn->h));
                SDL_FreeSurface(expected);
                SDL_FreeSurface(shaped);
                SDL_FreeSurface(drawn);
            }
            TTF_CloseFont(font);
        }
    }
    std::size_t before = FontLibrary::GetShapedRunCount();
    SDL_FreeSurface(FontLibrary::Render("61.2", 24, true, 0.0f, 2));
    EXPECT_EQ(FontLibrary::GetShapedRunCount(), before) << "figures alone are not shaped";
}

// More short runs in one text than are kept: none that the raster uses is let go while it is drawn.
TEST_F(TextFontTest, ATextOfMoreShortRunsThanAreKeptDrawsThemAll) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(1, static_cast<char>('a' + i % 26)) +
                std::string(1, static_cast<char>('a' + i / 26)) + "q ";
    ASSERT_LE(text.size(), 256u);
    SDL_Surface* shortOne = FontLibrary::Render(text, 40, false, 500.0f, 0);
    SDL_Surface* longOne = FontLibrary::Render(text + "\n" + std::string(300, 'x'), 40, false, 500.0f, 0);
    ASSERT_NE(shortOne, nullptr);
    ASSERT_NE(longOne, nullptr);
    ASSERT_GE(longOne->w, shortOne->w);
    EXPECT_TRUE(SameRows(shortOne, longOne, shortOne->h));
    SDL_FreeSurface(shortOne);
    SDL_FreeSurface(longOne);
}

}  // namespace
