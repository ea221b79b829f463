/*
 * Checks the text layer beneath the manager: splitting a language file into keys and values,
 * decoding backslash escapes, and filling placeholders. Parse reports bad lines through the
 * warnings vector and still returns what it could read, keeping values in their raw, escaped form.
 * UnescapeOrRaw then decodes a value for display, and ReplacePlaceholders edits that string in
 * place, the order the random test at the end follows. Expected strings are mostly written as C++
 * literals, so a doubled backslash stands for one in the file.
 */
#include "localization/LocalizationText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(LocalizationTextTest, SplitsEachLineAtTheFirstEquals) {
    std::vector<std::string> warnings;
    TextDictionary texts = LocalizationText::Parse(
        "menu.play=Play\n"
        "share.formula=a=b=c\n"
        "a line without equals\n"
        "common.empty=\n"
        "crlf.kept=Windows\r\n"
        "last.line=no newline at the end",
        "Localization/Test", warnings);
    EXPECT_TRUE(warnings.empty());
    // Six lines give five entries: the line without an equals sign is skipped without a warning,
    // while a key with nothing after the sign is kept with an empty value.
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.at("menu.play"), "Play");
    EXPECT_EQ(texts.at("share.formula"), "a=b=c");
    EXPECT_EQ(texts.at("common.empty"), "");
    // Lines end at the newline alone, so the carriage return of a Windows file stays in the value.
    EXPECT_EQ(texts.at("crlf.kept"), "Windows\r");
    EXPECT_EQ(texts.at("last.line"), "no newline at the end");
}

TEST(LocalizationTextTest, ByteOrderMarkIsNotPartOfTheFirstKey) {
    std::vector<std::string> warnings;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the c of "common" is one.
    TextDictionary texts = LocalizationText::Parse(
        "\xEF\xBB\xBF"
        "common.stage-title=Stage\n",
        "Localization/English", warnings);
    EXPECT_EQ(texts.count("common.stage-title"), 1u);
    EXPECT_EQ(texts.size(), 1u);
}

TEST(LocalizationTextTest, RepeatedKeyKeepsTheFirstValueAndNamesFileAndLine) {
    std::vector<std::string> warnings;
    TextDictionary texts =
        LocalizationText::Parse("a=first\nb=other\na=second\n", "Localization/English", warnings);
    EXPECT_EQ(texts.at("a"), "first");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"a\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Localization/English, linha 3"), std::string::npos) << warnings[0];
}

TEST(LocalizationTextTest, BrokenEscapeKeepsTheRawTextWithOneWarning) {
    std::vector<std::string> warnings;
    TextDictionary texts =
        LocalizationText::Parse("ok=fine\nbad=tab\\q here\n", "Localization/French", warnings);
    // Parse warns but keeps the value as it stood, and decoding it later gives the same raw text,
    // so a typo stays visible instead of losing the entry.
    EXPECT_EQ(texts.at("bad"), "tab\\q here");
    EXPECT_EQ(LocalizationText::UnescapeOrRaw(texts.at("bad")), "tab\\q here");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Localization/French, linha 2"), std::string::npos) << warnings[0];
}

TEST(LocalizationTextTest, UnescapesLikeARegularExpressionEscape) {
    struct Case {
        const char* raw;
        const char* text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"one\\ntwo", "one\ntwo"},
        {"\\t\\r\\f\\v\\a\\b\\e", "\t\r\f\v\a\b\x1B"},
        {"\\x41\\x7a", "Az"},
        {"\\xe9", "é"},
        {"\\u00e9\\u3042", "éあ"},
        {"\\uD83D\\uDE00", "😀"},
        {"\\101\\7\\0x", "A\x07\0x"},
        {"\\cJ\\cj", "\n\n"},
        {"back\\\\slash \\= \\{\\{ \\. \\ ", "back\\slash = {{ .  "},
        {"\\。\\€", "。€"},
    };
    for (const Case& c : cases) {
        auto text = LocalizationText::Unescape(c.raw);
        ASSERT_TRUE(text.has_value()) << c.raw;
        // The octal case holds a NUL, so compare with the length of the literal.
        std::string expected = std::string(c.raw) == "\\101\\7\\0x" ? std::string("A\x07\0x", 4) : c.text;
        EXPECT_EQ(*text, expected) << c.raw;
    }
}

TEST(LocalizationTextTest, MalformedEscapesAreRejected) {
    // Too few or wrong hex digits, a lone half of a surrogate pair, and a high half not followed
    // by an escaped low half all fail. So do letters, digits and the underscore without a meaning
    // of their own, in other scripts as well, unlike the punctuation accepted above.
    for (const char* raw : {"trailing\\", "\\x4", "\\xZZ", "\\u12", "\\u12G4", "\\q", "\\8", "\\_", "\\c",
                            "\\c1", "\\uDC00", "\\uD83D alone", "\\uD83D\\u0041", "\\あ", "\\é", "\\٣"}) {
        EXPECT_FALSE(LocalizationText::Unescape(raw).has_value()) << raw;
    }
}

TEST(LocalizationTextTest, PlaceholdersAreReplacedOneArgumentAtATime) {
    struct Case {
        std::string text;
        std::vector<std::string> replaces;
        std::string result;
    };
    // Matching needs at least one character between the braces, so {{}} stays as it is and uses up
    // no argument: in "{{}}\n{{b}}" the y goes to the second line. In "{{{x}}}" the match reaches
    // the last closing brace, leaving none over. Arguments go in literally, so $0 is not read as a
    // group reference.
    const std::vector<Case> cases = {
        {"Stage {{stage}}", {"7"}, "Stage 7"},
        {"{{a}} and {{b}}", {"1", "2"}, "1"},  // greedy on one line: both braces are one placeholder
        {"Play {{mode}}!\n{{link}}",
         {"Hiragana", "https://x.example/a?b=1"},
         "Play Hiragana!\nhttps://x.example/a?b=1"},
        {"no placeholder", {"x"}, "no placeholder"},
        {"{{}} empty braces", {"x"}, "{{}} empty braces"},
        {"{{{x}}}", {"y"}, "y"},
        {"{{open\nclose}}", {"y"}, "{{open\nclose}}"},
        {"{{}}\n{{b}}", {"y"}, "{{}}\ny"},
        {"{{a}} more than args", {}, "{{a}} more than args"},
        {"{{a}}", {"$0 and $$ stay"}, "$0 and $$ stay"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        LocalizationText::ReplacePlaceholders(text, c.replaces);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// Random files and lookups must never crash or loop; the faults this found stay as cases above.
TEST(LocalizationTextTest, SurvivesRandomInput) {
    // The fixed seed makes mt19937 give the same sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261222);
    const std::string alphabet = "ab=\\\n\r{}xuc0179AZ_.é\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 64);
        // Picks single bytes, so the two bytes of é can come apart and the text is often invalid
        // UTF-8.
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        std::vector<std::string> warnings;
        TextDictionary texts = LocalizationText::Parse(text, "fuzz", warnings);
        for (const auto& [key, value] : texts) {
            std::string shown = LocalizationText::UnescapeOrRaw(value);
            // One argument is itself a placeholder, to check that inserted text does not keep the
            // replacing going forever.
            std::vector<std::string> replaces = {"1", "{{x}}", ""};
            LocalizationText::ReplacePlaceholders(shown, replaces);
        }
    }
}

}  // namespace
