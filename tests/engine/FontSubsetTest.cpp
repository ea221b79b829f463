#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Utf8Decode.h"
#include "engine/render/FaceLookup.h"
#include "engine/render/FontLibrary.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::FaceLookup;
using engine::FontLibrary;

using sorabi::test::DecodeUtf8;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Code(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// The library reopened on a subset directory (or none), put back as it was when the test ends.
class FontSubsetTest : public sorabi::test::EngineTest {
protected:
    void TearDown() override {
        UseSubset(std::nullopt);
        EngineTest::TearDown();
    }
    static void UseSubset(std::optional<fs::path> dir) {
        FontLibrary::Shutdown();
        FaceLookup::SetSubsetDirectory(std::move(dir));
        FontLibrary::Init();
    }

    // The text's pixels (white on transparent) as bytes, to compare two rasters exactly.
    static std::string Raster(std::string_view text, int size, bool bold, float wrapWidth) {
        SDL_Surface* surface = FontLibrary::Render(text, size, bold, wrapWidth, 1);
        if (surface == nullptr)
            return "";
        std::string pixels = std::to_string(surface->w) + "x" + std::to_string(surface->h) + ":";
        for (int y = 0; y < surface->h; ++y)
            pixels.append(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                          static_cast<std::size_t>(surface->w) * 4);
        SDL_FreeSurface(surface);
        return pixels;
    }
};

TEST_F(FontSubsetTest, EveryCharacterOfTheLanguageFilesAndStageListsIsInTheSubset) {
    ASSERT_TRUE(fs::is_regular_file(FaceLookup::SubsetDirectory() / FaceLookup::SubsetFileName(0, false)))
        << "the build makes the subset in " << FaceLookup::SubsetDirectory();
    ASSERT_TRUE(FontLibrary::Init());
    int files = 0;
    for (const char* folder : {"Localization", "Stages", "Settings"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(SORABI_SOURCE_DIR) / "assets" / folder)) {
            ++files;
            for (char32_t c : DecodeUtf8(ReadFile(entry.path()))) {
                if (c < U' ')
                    continue;
                ASSERT_TRUE(FontLibrary::IsFromSubset(c)) << Code(c) << " of " << entry.path();
            }
        }
    }
    EXPECT_GE(files, 11);
    // Families keep their order: kana from the CJK face, Thai from the Thai face, in the subset too.
    EXPECT_EQ(FontLibrary::FaceFor(U'か'), 0);
    EXPECT_EQ(FontLibrary::FaceFor(U'ไ'), 2);
}

TEST_F(FontSubsetTest, WhatTheSubsetLacksComesFromTheSystemFaces) {
    ASSERT_TRUE(FontLibrary::Init());
    if (!FaceLookup::HasLoadedSystemLookup()) {
        EXPECT_TRUE(FontLibrary::IsFromSubset(U'か'));
        EXPECT_FALSE(FaceLookup::HasLoadedSystemLookup()) << "a character of the subset asks no one else";
    }
    // A rare kanji, hangul no language file uses, Cyrillic: a leaderboard name may hold any of them.
    for (char32_t c : {U'鬱', U'뷁', U'Ж'}) {
        EXPECT_FALSE(FontLibrary::IsFromSubset(c)) << Code(c);
        EXPECT_EQ(FontLibrary::FaceFor(c), 0) << Code(c);
    }
    std::string mixed = "かな鬱뷁Жa";
    EXPECT_GT(FontLibrary::Measure(mixed, 40, false, 0.0f).x,
              FontLibrary::Measure("かなa", 40, false, 0.0f).x);
    EXPECT_TRUE(FaceLookup::HasLoadedSystemLookup());
    std::string alone = Raster("鬱", 60, false, 0.0f);
    EXPECT_NE(alone.find_first_not_of(std::string("\xFF\xFF\xFF\x00", 4), alone.find(':') + 1),
              std::string::npos)
        << "the fallback face drew nothing";
}

TEST_F(FontSubsetTest, TheSubsetDrawsExactlyAsTheFullFaces) {
    struct Case {
        const char* text;
        int size;
        bool bold;
        float wrap;
    };
    const Case cases[] = {
        {"ひらがな カタカナ 漢字 Hiragana", 60, true, 0.0f},
        {"Chọn giai đoạn — Tiếng Việt", 44, false, 0.0f},
        {"เลือกด่าน ฤดู ภาษาไทย", 52, false, 300.0f},
        {"选择关卡 한국어 Français Ação 123", 48, false, 400.0f},
    };
    std::vector<std::string> fromSubset;
    for (const Case& c : cases)
        fromSubset.push_back(Raster(c.text, c.size, c.bold, c.wrap));
    UseSubset(fs::path());
    ASSERT_TRUE(FontLibrary::Init()) << "the Noto fonts are not installed";
    EXPECT_FALSE(FontLibrary::IsFromSubset(U'か'));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_FALSE(fromSubset[i].empty()) << cases[i].text;
        EXPECT_TRUE(fromSubset[i] == Raster(cases[i].text, cases[i].size, cases[i].bold, cases[i].wrap))
            << cases[i].text;
    }
}

// The maker keeps what a language file holds: a character added to the text is in the next subset.
TEST_F(FontSubsetTest, TheMakerKeepsEveryCharacterOfItsSources) {
    sorabi::test::TempDir temp;
    fs::path text = temp.Path() / "texts" / "Extra.txt";
    fs::create_directories(text.parent_path());
    std::ofstream(text) << "Name=Жук 鬱\n";
    fs::path out = temp.Path() / "fonts";
    std::string command = "/usr/bin/python3 '" + std::string(SORABI_SOURCE_DIR) +
                          "/tools/make-font-subset' --out '" + out.string() + "' '" +
                          text.parent_path().string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    UseSubset(out);
    for (char32_t c : {U'Ж', U'у', U'鬱', U'A', U'あ'})
        EXPECT_TRUE(FontLibrary::IsFromSubset(c)) << Code(c);
    EXPECT_FALSE(FontLibrary::IsFromSubset(U'뷁'));
    EXPECT_NE(ReadFile(out / "chars.txt").find("9B31\n"), std::string::npos);
}

// The splash's two bold words cost one face and no line-breaking rules: a text opens only the weight it
// draws with, and a word without a place to break lays out without the rules. Both come when needed.
TEST_F(FontSubsetTest, TheSplashsWordsOpenOneFaceAndNoLineBreakingRules) {
    UseSubset(std::nullopt);
    EXPECT_EQ(FontLibrary::GetOpenFaceCount(), 0);
    bool rulesBefore = FontLibrary::AreLineBreakRulesLoaded();
    bool fontconfigBefore = FaceLookup::HasLoadedSystemLookup();
    EXPECT_FALSE(Raster("あ", 220, true, 360.0f).empty());
    EXPECT_FALSE(Raster("Sorabi", 120, true, 540.0f).empty());
    EXPECT_EQ(FontLibrary::GetOpenFaceCount(), 1);
    // Without the rules a word still breaks between its letters when it is wider than the line.
    bool brokeWord = false;
    float narrow = FontLibrary::Measure("Sorabi2027", 60, false, 80.0f, &brokeWord).x;
    EXPECT_TRUE(brokeWord);
    EXPECT_LE(narrow, 80.5f);
    EXPECT_EQ(FontLibrary::GetOpenFaceCount(), 2);
    if (!rulesBefore) {
        EXPECT_FALSE(FontLibrary::AreLineBreakRulesLoaded()) << "no text so far had a place to break";
    }
    if (!fontconfigBefore) {
        EXPECT_FALSE(FaceLookup::HasLoadedSystemLookup()) << "the subset had every character";
    }
    // A space between plain words is a place to break that needs no rules; two kana need them: the rules
    // load, and the line breaks there.
    const float oneLine = FontLibrary::Measure("Sora", 60, false, 150.0f).y;
    engine::Vector2 two = FontLibrary::Measure("Sora bi", 60, false, 150.0f);
    EXPECT_LE(two.x, 150.5f);
    EXPECT_GT(two.y, oneLine);
    if (!rulesBefore) {
        EXPECT_FALSE(FontLibrary::AreLineBreakRulesLoaded()) << "plain words break at their spaces";
    }
    engine::Vector2 kana = FontLibrary::Measure("そらそら", 60, false, 150.0f);
    EXPECT_TRUE(FontLibrary::AreLineBreakRulesLoaded());
    EXPECT_LE(kana.x, 150.5f);
    EXPECT_GT(kana.y, oneLine);
}

}  // namespace
