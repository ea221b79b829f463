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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextCase::ToUpper(row.text, row.culture), row.upper);
    }
    EXPECT_EQ(TextCase::ToLower("ĐANG TẢI", "vi"), "đang tải");
}

TEST(TextCaseCultureTest, ACultureThatIsNoTagFallsBackToTheRootRules) {
    EXPECT_EQ(TextCase::ToUpper("loading", "not a tag!"), "LOADING");
    EXPECT_EQ(TextCase::ToUpper("", "en"), "");
}

}  // namespace
