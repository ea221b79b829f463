#include "localization/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaseCultureTest, UpperCaseFollowsTheLanguage) {
    struct Row {
        const char* culture;
        const char* text;
        const char* upper;
    };
    const Row rows[] = {
        {"pt-BR", "configurações", "CONFIGURAÇÕES"},
        {"vi", "Đang tải", "ĐANG TẢI"},
        {"fr", "paramètres", "PARAMÈTRES"},
        {"es", "año", "AÑO"},
        // Scripts without case come back as they were.
        {"ja", "読み込み中", "読み込み中"},
        {"th", "กำลังโหลด", "กำลังโหลด"},
        {"ko", "불러오는 중", "불러오는 중"},
        // German sharp s grows into two letters, which byte-wise upper-casing would miss.
        {"", "straße", "STRASSE"},
        // The language's own rules, not the root's: Turkish dotted i keeps its dot.
        {"tr", "istanbul", "İSTANBUL"},
        {"", "istanbul", "ISTANBUL"},
        // A broken byte becomes one replacement character; the letters around it are kept.
        {"", "a\xFF\x62", "A\uFFFDB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextCase::ToUpper(row.text, row.culture), row.upper);
    }
    EXPECT_EQ(TextCase::ToLower("ĐANG TẢI", "vi"), "đang tải");
    EXPECT_EQ(TextCase::ToLower("ISPARTA", "tr"), "ısparta");
}

TEST(TextCaseCultureTest, ACultureThatIsNoTagFallsBackToTheRootRules) {
    EXPECT_EQ(TextCase::ToUpper("loading", "not a tag!"), "LOADING");
    // A tag that is one only in its first part is none: not read as Turkish.
    EXPECT_EQ(TextCase::ToUpper("istanbul", "tr-!!"), "ISTANBUL");
    EXPECT_EQ(TextCase::ToUpper("", "en"), "");
}

}  // namespace
