/*
 * Checks language lookups, culture matching, locale parsing, decimal formatting and the joining of
 * two texts through their return values and captured log messages. Language values lead to names
 * and culture codes, and those same codes later feed the separator comparison against ICU. Where a
 * result is a log entry, a LogCapture is created before the call under test and its entries are
 * inspected afterwards. Each test builds its own objects, so the tests do not depend on running in
 * a particular order.
 */
#include "localization/LanguageExtension.h"

#include <gtest/gtest.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "localization/DeviceCulture.h"
#include "localization/LocalizationLanguage.h"
#include "localization/LocalizationTextConcat.h"

namespace {

TEST(LanguageExtensionTest, NamesAndCultures) {
    EXPECT_EQ(LanguageExtension::GetId(Language::Tagalog), 10);
    EXPECT_EQ(LanguageExtension::GetName(Language::Portuguese), "Portuguese");
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Japanese), "日本語");
    EXPECT_EQ(LanguageExtension::GetCultures(Language::Spanish).size(), 21u);
    EXPECT_TRUE(LanguageExtension::ContainsCulture(Language::Chinese, "zh-SG"));
    EXPECT_FALSE(LanguageExtension::ContainsCulture(Language::Chinese, "ja"));
}

TEST(LanguageExtensionTest, LocalNamesNameTheLanguageNotTheCountryOrItsPeople) {
    // "日本" is Japan and "한국인" a Korean person; the buttons show the languages' own names.
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Japanese), "日本語");
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Korean), "한국어");
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Chinese), "中文");
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Thai), "ไทย");
}

TEST(LanguageExtensionTest, ValueOutsideTheEnumerationWarns) {
    engine::LogCapture log;
    auto unknown = static_cast<Language>(42);
    // A value with no name falls back to its number as text, so 42 gives "42"; the culture list
    // has no such fallback and comes back empty.
    EXPECT_EQ(LanguageExtension::GetName(unknown), "42");
    EXPECT_EQ(LanguageExtension::GetLocalName(unknown), "42");
    EXPECT_TRUE(LanguageExtension::GetCultures(unknown).empty());
    EXPECT_TRUE(
        log.Contains("[Language]: {GetLocalName} Não foi possível obter o local name para o idioma 42."));
    EXPECT_TRUE(log.Contains("[Language]: {GetCultures} Não foi possível obter a Culture para o idioma 42."));
}

TEST(LanguageExtensionTest, MatchingIgnoresCase) {
    LocalizationLanguage portuguese(Language::Portuguese, "Localization/Portuguese");
    EXPECT_TRUE(portuguese.Match("PORTUGUESE"));
    // Match accepts a culture code as well as a name, both without regard to case. The whole code
    // has to be listed: "pt-AO" below fails although it shares the "pt" prefix.
    EXPECT_TRUE(portuguese.Match("pt-br"));
    EXPECT_FALSE(portuguese.Match("pt-AO"));
    EXPECT_FALSE(portuguese.MatchCulture(std::nullopt));
    EXPECT_TRUE(portuguese.MatchSystemLanguage("Portuguese"));
}

TEST(DeviceCultureTest, ReadsTheDesktopLocaleLikeAPhone) {
    // The encoding after the dot or the modifier after the at sign is dropped and the underscore
    // becomes a hyphen, so "pt_BR.UTF-8" gives "pt-BR".
    EXPECT_EQ(DeviceCulture::CultureFromLocale("pt_BR.UTF-8"), "pt-BR");
    EXPECT_EQ(DeviceCulture::CultureFromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(DeviceCulture::CultureFromLocale("ja"), "ja");
    // "C" and "POSIX" name no language, so the result is empty rather than a made-up culture, even
    // with an encoding attached.
    EXPECT_EQ(DeviceCulture::CultureFromLocale("C.UTF-8"), std::nullopt);
    EXPECT_EQ(DeviceCulture::CultureFromLocale("POSIX"), std::nullopt);
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("pt-BR"), "Portuguese");
    // Chinese is the case where the region decides the result; "fil" has to map to the name
    // Tagalog.
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("zh-TW"), "ChineseTraditional");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("zh-CN"), "ChineseSimplified");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("fil-PH"), "Tagalog");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("xx-YY"), "Unknown");
}

TEST(DeviceCultureTest, OneDecimalInTheCulturesSeparator) {
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::string("pt-BR")), ",");
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::string("en-US")), ".");
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::nullopt), ".");
    // Rounding carries into the whole part: 64.96 becomes 65.0, and the zero decimal is kept.
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(64.96f, ","), "65,0");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(0.04f, "."), "0.0");
    // 0.25 is exact in binary, so this is a true tie. It must round up to 0.3, whereas rounding
    // half to even would give 0.2.
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(0.25f, "."), "0.3");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(75.0f, "."), "75.0");
}

// The separator is read from the locale data without ICU's number formatting: it must be what that
// formatting would use, for the game's languages and for cultures of other digits.
TEST(DeviceCultureTest, TheSeparatorIsTheOneIcusNumberSymbolsGive) {
    std::vector<std::string> cultures{
        "de-DE", "de-CH", "fr-CH", "es-419", "ar-EG", "ar-MA",           "fa-IR",           "hi-IN",
        "bn-BD", "ru-RU", "sv-SE", "my-MM",  "xx-YY", "en-US-u-nu-arab", "th-TH-u-nu-thai", "pt-PT"};
    // The cast relies on the Language values running from 0 to LanguageCount - 1 without gaps.
    for (int i = 0; i < LanguageCount; ++i) {
        for (std::string_view culture : LanguageExtension::GetCultures(static_cast<Language>(i)))
            cultures.emplace_back(culture);
    }
    for (const std::string& culture : cultures) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
        // Stays "." when ICU rejects the tag, which is then what DecimalSeparatorOf must return
        // too.
        std::string expected = ".";
        if (U_SUCCESS(status) && !locale.isBogus()) {
            icu::DecimalFormatSymbols symbols(locale, status);
            ASSERT_TRUE(U_SUCCESS(status)) << culture;
            // toUTF8String appends to its argument, so without this a comma culture would expect
            // ".,".
            expected.clear();
            symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(expected);
        }
        EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(culture), expected) << culture;
    }
}

}  // namespace

namespace {

TEST(LocalizationTextConcatTest, JoinsKeysAndLowerCasedValuesOrReportsTheCounts) {
    engine::LogCapture log;
    LocalizationTextConcat concat;
    // The keys end in "=" and are joined directly to the values. One text breaks lines with "\r\n"
    // and the other with "\n"; no "\r" may reach the output.
    concat.text01 = "menu.play=\r\nmenu.learning=";
    // The accented capital shows that lower-casing must go beyond ASCII: "ÉTUDE" becomes "étude".
    concat.text02 = "JOGAR\nÉTUDE";
    concat.Concat();
    // ASSERT ends the test here on a mismatch, so the indexing below never reads an absent entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Info);
    EXPECT_EQ(log.Entries()[0].message, "menu.play=jogar\nmenu.learning=étude\n");

    log.Clear();
    // text01 still holds its two keys, so three values make the counts differ and an error is
    // logged.
    concat.text02 = "one\ntwo\nthree";
    concat.Concat();
    EXPECT_TRUE(log.Contains("Foram encontradas 2 chaves e 3 valores."));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
