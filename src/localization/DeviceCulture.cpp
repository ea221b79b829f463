/*
 * Derives culture names, language names and the decimal separator from the locale variables of the
 * environment. A raw value such as "pt_BR.UTF-8" is first cut down to a culture name, which then
 * either picks a language name from the table or is handed to ICU for its number symbols. The
 * separator is kept in a static cache and looked up again only when the culture changes. Failures
 * along the way end in "Unknown" or ".", so callers of those lookups get a usable string.
 */
#include "localization/DeviceCulture.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/IcuLibrary.h"

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

// The first variable with a value decides, even if that value names no culture: with LC_ALL=C and
// LANG=pt_BR the result is nothing, and LANG is not consulted.
std::optional<std::string> CultureFromFirst(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto value = Env(name))
            return DeviceCulture::CultureFromLocale(*value);
    }
    return std::nullopt;
}

struct SystemLanguageName {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes to the system-language names phones report.
constexpr SystemLanguageName systemLanguages[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"eu", "Basque"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"nl", "Dutch"},
    {"en", "English"},
    {"et", "Estonian"},
    {"fo", "Faroese"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"de", "German"},
    {"el", "Greek"},
    {"he", "Hebrew"},
    {"hu", "Hungarian"},
    {"is", "Icelandic"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lv", "Latvian"},
    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},
    {"nn", "Norwegian"},
    {"no", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"es", "Spanish"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"hi", "Hindi"},
    // The phone has no name for Filipino; on the desktop a Filipino locale asks for Tagalog.
    {"tl", "Tagalog"},
    {"fil", "Tagalog"},
};

// A string of the locale's data by its path, each key looked up through the parent locales, as ICU's number
// symbols find theirs; empty when missing. Read from the locale data itself, so the number formatting half
// of ICU is not needed for one character.
std::string LocaleString(const engine::IcuLibrary& icu, const char* locale,
                         std::initializer_list<const char*> path) {
    // ICU reports through this one status; after a failure the walk stops and the result is empty.
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = icu.ures_open(nullptr, locale, &status);
    for (const char* key : path) {
        if (U_FAILURE(status))
            break;
        // Passing no bundle to fill makes ICU open a new one, so the outer bundle can be closed at
        // once and only the innermost stays open.
        UResourceBundle* inner = icu.ures_getByKeyWithFallback(bundle, key, nullptr, &status);
        icu.ures_close(bundle);
        bundle = inner;
    }
    std::string out;
    if (U_SUCCESS(status)) {
        int32_t length = 0;
        const UChar* text = icu.ures_getString(bundle, &length, &status);
        // The text belongs to the bundle, so it must be converted to a string of our own before
        // the bundle is closed.
        if (U_SUCCESS(status))
            out = icu.ToUtf8(text, length);
    }
    icu.ures_close(bundle);
    return U_SUCCESS(status) ? out : "";
}

}  // namespace

std::optional<std::string> DeviceCulture::CultureFromLocale(std::string_view locale) {
    std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos)
        locale = locale.substr(0, cut);
    // Tested after the cut, so "C.UTF-8" also counts as no culture.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return std::nullopt;
    std::string culture(locale);
    for (char& c : culture) {
        // Every underscore changes, not just the first: "zh_Hant_TW" becomes "zh-Hant-TW".
        if (c == '_')
            c = '-';
    }
    return culture;
}

std::string DeviceCulture::SystemLanguageFromCulture(std::string_view culture) {
    std::string_view code = culture.substr(0, culture.find('-'));
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char c : code)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Chinese is the one language split by script or region, so it is handled before the table.
    // Bare "zh" stays "Chinese", "zh-Hant-HK" is traditional, and a tag with none of the listed
    // marks, such as "zh-CN", is simplified.
    if (lower == "zh") {
        if (culture.size() == code.size())
            return "Chinese";
        for (std::string_view traditional : {"Hant", "-TW", "-HK", "-MO"}) {
            if (culture.find(traditional) != std::string_view::npos)
                return "ChineseTraditional";
        }
        return "ChineseSimplified";
    }
    for (const auto& entry : systemLanguages) {
        // The whole code must match, so "fil" finds Tagalog and is not taken for the Finnish "fi".
        if (entry.code == lower)
            return std::string(entry.name);
    }
    return "Unknown";
}

std::optional<std::string> DeviceCulture::GetCurrentUICultureName() {
    return CultureFromFirst({"LC_ALL", "LC_MESSAGES", "LANG"});
}

std::optional<std::string> DeviceCulture::GetCurrentCultureName() {
    return CultureFromFirst({"LC_ALL", "LC_NUMERIC", "LANG"});
}

std::string DeviceCulture::GetSystemLanguageName() {
    auto culture = GetCurrentUICultureName();
    return culture ? SystemLanguageFromCulture(*culture) : "Unknown";
}

std::string DeviceCulture::DecimalSeparatorOf(const std::optional<std::string>& culture) {
    const engine::IcuLibrary* icu = engine::IcuLibrary::Get();
    if (!culture || icu == nullptr)
        return ".";
    std::optional<std::string> id = icu->LocaleFromTag(*culture);
    if (!id)
        return ".";
    const char* locale = id->c_str();
    UErrorCode status = U_ZERO_ERROR;
    // The culture's own digits first (an "nu" keyword, else its default), the Latin digits' symbols after.
    std::string digits;
    char keyword[32] = "";
    int32_t keywordLength = icu->uloc_getKeywordValue(locale, "numbers", keyword, sizeof keyword, &status);
    // A value that fills the buffer exactly has no terminating zero and still counts as success in
    // ICU, so the length must stay below the size before the buffer is read as a string.
    if (U_SUCCESS(status) && keywordLength > 0 && keywordLength < static_cast<int32_t>(sizeof keyword))
        digits = keyword;
    if (digits.empty())
        digits = LocaleString(*icu, locale, {"NumberElements", "default"});
    std::string separator;
    // For pt-BR without a keyword, the default digits are "latn" and their decimal symbol is ",".
    if (!digits.empty())
        separator = LocaleString(*icu, locale, {"NumberElements", digits.c_str(), "symbols", "decimal"});
    // Also catches a digit system for which no decimal symbol was found.
    if (separator.empty())
        separator = LocaleString(*icu, locale, {"NumberElements", "latn", "symbols", "decimal"});
    return separator.empty() ? "." : separator;
}

// The reference points into the cache, and a later call after a locale change overwrites that
// string; copy it to keep the old value.
const std::string& DeviceCulture::GetDecimalSeparator() {
    struct Cache {
        // Tells the first call apart from an unknown culture, as both have an empty culture here.
        bool filled = false;
        std::optional<std::string> culture;
        std::string separator;
    };
    static Cache cache;
    auto culture = GetCurrentCultureName();
    if (!cache.filled || culture != cache.culture) {
        cache.separator = DecimalSeparatorOf(culture);
        cache.culture = std::move(culture);
        cache.filled = true;
    }
    return cache.separator;
}

std::string DeviceCulture::FormatOneDecimal(float value, std::string_view decimalSeparator) {
    // Rounding to whole tenths first lets a carry reach the integer part: 9.96 becomes 100 tenths
    // and prints "10.0", while 12.34 becomes 123 and prints "12.3".
    long long tenths = std::llround(static_cast<double>(value) * 10.0);
    bool negative = tenths < 0;
    // The sign is taken off so that the remainder is a digit from 0 to 9. A value such as -0.04
    // rounds to 0 tenths and gets no minus sign.
    if (negative)
        tenths = -tenths;
    std::string text = negative ? "-" : "";
    text += std::to_string(tenths / 10);
    text += decimalSeparator;
    text += static_cast<char>('0' + tenths % 10);
    return text;
}
