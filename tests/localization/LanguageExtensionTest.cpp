#include "localization/LanguageExtension.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "localization/DeviceCulture.h"
#include "localization/LocalizationLanguage.h"

namespace {

TEST(LanguageExtensionTest, NamesAndCultures) {
    EXPECT_EQ(LanguageExtension::GetId(Language::Tagalog), 10);
    EXPECT_EQ(LanguageExtension::GetName(Language::Portuguese), "Portuguese");
    EXPECT_EQ(LanguageExtension::GetLocalName(Language::Japanese), "日本");
    EXPECT_EQ(LanguageExtension::GetCultures(Language::Spanish).size(), 21u);
    EXPECT_TRUE(LanguageExtension::ContainsCulture(Language::Chinese, "zh-SG"));
    EXPECT_FALSE(LanguageExtension::ContainsCulture(Language::Chinese, "ja"));
}

TEST(LanguageExtensionTest, ValueOutsideTheEnumerationWarns) {
    engine::LogCapture log;
    auto unknown = static_cast<Language>(42);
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
    EXPECT_TRUE(portuguese.Match("pt-br"));
    EXPECT_FALSE(portuguese.Match("pt-AO"));
    EXPECT_FALSE(portuguese.MatchCulture(std::nullopt));
    EXPECT_TRUE(portuguese.MatchSystemLanguage("Portuguese"));
}

TEST(DeviceCultureTest, ReadsTheDesktopLocaleLikeAPhone) {
    EXPECT_EQ(DeviceCulture::CultureFromLocale("pt_BR.UTF-8"), "pt-BR");
    EXPECT_EQ(DeviceCulture::CultureFromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(DeviceCulture::CultureFromLocale("ja"), "ja");
    EXPECT_EQ(DeviceCulture::CultureFromLocale("C.UTF-8"), std::nullopt);
    EXPECT_EQ(DeviceCulture::CultureFromLocale("POSIX"), std::nullopt);
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("pt-BR"), "Portuguese");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("zh-TW"), "ChineseTraditional");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("zh-CN"), "ChineseSimplified");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("fil-PH"), "Tagalog");
    EXPECT_EQ(DeviceCulture::SystemLanguageFromCulture("xx-YY"), "Unknown");
}

TEST(DeviceCultureTest, OneDecimalInTheCulturesSeparator) {
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::string("pt-BR")), ",");
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::string("en-US")), ".");
    EXPECT_EQ(DeviceCulture::DecimalSeparatorOf(std::nullopt), ".");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(64.96f, ","), "65,0");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(0.04f, "."), "0.0");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(0.25f, "."), "0.3");
    EXPECT_EQ(DeviceCulture::FormatOneDecimal(75.0f, "."), "75.0");
}

}  // namespace
