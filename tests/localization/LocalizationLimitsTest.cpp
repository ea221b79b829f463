// Language files a translator or a broken editor may produce: floods of the same mistake, keys the size of
// the file, text full of unclosed placeholders. Each loads with a bounded report and a right answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizationText.h"

namespace {

std::string Repeat(const std::string& line, int times) {
    std::string text;
    text.reserve(line.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

TEST(LocalizationLimitsTest, AFloodOfMistakesGivesAFewWarningsAndOneSummary) {
    struct Case {
        const char* name;
        std::string text;
        int problems;
        const char* firstWarned;
    };
    const Case cases[] = {
        {"repeated keys", Repeat("same=value\n", 10000), 9999, "linha 2."},
        {"broken escapes",
         [] {
             std::string text;
             for (int i = 0; i < 10000; ++i)
                 text += "key" + std::to_string(i) + "=bad \\q escape\n";
             return text;
         }(),
         10000, "linha 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        TextDictionary texts = LocalizationText::Parse(c.text, "Localization/Broken", warnings);
        ASSERT_EQ(warnings.size(), static_cast<std::size_t>(LocalizationText::MAX_WARNINGS_PER_FILE) + 1);
        EXPECT_NE(warnings.front().find(c.firstWarned), std::string::npos) << warnings.front();
        EXPECT_NE(warnings.back().find(std::to_string(c.problems - LocalizationText::MAX_WARNINGS_PER_FILE)),
                  std::string::npos)
            << warnings.back();
        EXPECT_NE(warnings.back().find("Localization/Broken"), std::string::npos);
        EXPECT_FALSE(texts.empty());  // what could be read is still there
    }
}

TEST(LocalizationLimitsTest, AWarningQuotesAHugeKeyOnlyInPart) {
    const std::string key(1 << 20, 'k');
    std::vector<std::string> warnings;
    LocalizationText::Parse(key + "=first\n" + key + "=second\n", "Localization/Broken", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LT(warnings[0].size(), 300u);
    EXPECT_NE(warnings[0].find("linha 2"), std::string::npos);
}

// The search for "}}" stays on the line of its "{{": lines of unclosed braces are each looked at once
// (bench/localization_placeholders times it), and a "}}" elsewhere never closes one.
TEST(LocalizationLimitsTest, UnclosedPlaceholderLinesLeaveTheRealOneToBeFound) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // after replacing the first placeholder with "X"
    };
    const std::string unclosed = Repeat("{{ unclosed\n", 20000);
    const Case cases[] = {
        {"closed on the last line", unclosed + "Stage {{stage}}!", unclosed + "Stage X!"},
        {"closing braces before the opening ones", "}} {{ not closed\nnext", "}} {{ not closed\nnext"},
        {"closing braces on a later line", "{{ open\n}}", "{{ open\n}}"},
        {"greedy within the line", "a {{b}} c {{d}} e\n{{f}}", "a X e\n{{f}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        const std::vector<std::string> replaces{"X"};
        LocalizationText::ReplacePlaceholders(text, replaces);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
