/*
 * Answers questions about a language from one fixed table: its name, its name in itself, and the
 * names and culture tags it goes by. Lookups by language go through a range-checked index, so a
 * value outside the enumeration yields its number or an empty list instead of a read past the
 * table. Lookups by text walk the table in enumeration order and stop at the first match. The
 * table's position is the language's integer value, so a new language needs its row at the
 * matching place.
 */
#include "localization/LanguageExtension.h"

#include <array>

#include "common/AsciiUtils.h"
#include "engine/Debug.h"

namespace {

using namespace std::string_view_literals;

// The views and the span own nothing. They must point at data with static lifetime, as the
// literals and constexpr arrays below do, because GetCultures hands the span out to callers.
struct LanguageInfo {
    std::string_view name;
    std::string_view localName;
    std::span<const std::string_view> cultures;
};

// The lists mix language names with culture tags because a device can be described either way: the
// system language "ChineseTraditional" and the culture "zh-TW" both have to lead to Chinese.
constexpr std::array chineseCultures{"ChineseSimplified"sv,
                                     "ChineseTraditional"sv,
                                     "zh"sv,
                                     "zh-TW"sv,
                                     "zh-CN"sv,
                                     "zh-HK"sv,
                                     "zh-SG"sv,
                                     "zh-MO"sv};
constexpr std::array englishCultures{"English"sv, "en"sv,    "en-GB"sv, "en-US"sv, "en-AU"sv,
                                     "en-CA"sv,   "en-NZ"sv, "en-IE"sv, "en-ZA"sv, "en-JM"sv,
                                     "en-029"sv,  "en-BZ"sv, "en-TT"sv, "en-ZW"sv, "en-PH"sv};
constexpr std::array spanishCultures{"Spanish"sv, "es"sv,    "es-ES"sv, "es-MX"sv, "es-GT"sv, "es-CR"sv,
                                     "es-PA"sv,   "es-DO"sv, "es-VE"sv, "es-CO"sv, "es-PE"sv, "es-AR"sv,
                                     "es-EC"sv,   "es-CL"sv, "es-UY"sv, "es-PY"sv, "es-BO"sv, "es-SV"sv,
                                     "es-HN"sv,   "es-NI"sv, "es-PR"sv};
constexpr std::array koreanCultures{"Korean"sv, "ko"sv, "ko-KR"sv};
constexpr std::array frenchCultures{"French"sv, "fr"sv,    "fr-FR"sv, "fr-BE"sv,
                                    "fr-CA"sv,  "fr-CH"sv, "fr-LU"sv, "fr-MC"sv};
constexpr std::array japaneseCultures{"Japanese"sv, "ja"sv, "ja-JP"sv};
constexpr std::array portugueseCultures{"Portuguese"sv, "pt"sv, "pt-BR"sv, "pt-PT"sv};
constexpr std::array vietnameseCultures{"Vietnamese"sv, "vi"sv, "vi-VN"sv};
constexpr std::array thaiCultures{"Thai"sv, "th"sv, "th-TH"sv};
constexpr std::array indonesianCultures{"Indonesian"sv, "id"sv, "id-ID"sv, "in-ID"sv};
constexpr std::array tagalogCultures{"Tagalog"sv, "Filipino"sv, "tl"sv,    "ph"sv,      "fil"sv,
                                     "tlg"sv,     "tgl"sv,      "tl-PH"sv, "tl-Tglg"sv, "fil-PH"sv};

// In the order of the enumeration's values.
const std::array<LanguageInfo, LanguageCount> languages{{
    {"Chinese", "中文", chineseCultures},
    {"English", "English", englishCultures},
    {"Spanish", "Español", spanishCultures},
    {"Korean", "한국어", koreanCultures},
    {"French", "Français", frenchCultures},
    {"Japanese", "日本語", japaneseCultures},
    {"Portuguese", "Português", portugueseCultures},
    {"Vietnamese", "Tiếng Việt", vietnameseCultures},
    {"Thai", "ไทย", thaiCultures},
    {"Indonesian", "Indonesia", indonesianCultures},
    {"Tagalog", "Tagalog", tagalogCultures},
}};

// The check matters because a Language can be cast from any integer, such as the one
// LocalizationManager reads from the preferences. 10 is the last valid index; 11 and -1 give
// nullptr.
const LanguageInfo* Find(Language language) {
    int id = static_cast<int>(language);
    if (id < 0 || id >= LanguageCount)
        return nullptr;
    return &languages[static_cast<std::size_t>(id)];
}

}  // namespace

std::string LanguageExtension::GetName(Language language) {
    if (const LanguageInfo* info = Find(language))
        return std::string(info->name);
    return std::to_string(GetId(language));
}

std::string LanguageExtension::GetLocalName(Language language) {
    if (const LanguageInfo* info = Find(language))
        return std::string(info->localName);
    std::string value = std::to_string(GetId(language));
    engine::Debug::LogWarning(
        "[Language]: {GetLocalName} Não foi possível obter o local name para o idioma " + value + ".");
    return value;
}

std::span<const std::string_view> LanguageExtension::GetCultures(Language language) {
    if (const LanguageInfo* info = Find(language))
        return info->cultures;
    engine::Debug::LogWarning("[Language]: {GetCultures} Não foi possível obter a Culture para o idioma " +
                              std::to_string(GetId(language)) + ".");
    return {};
}

// Compares exactly, case included: "pt-BR" is found for Portuguese, "pt-br" is not. A value
// outside the enumeration has an empty list, so the answer is false, after the warning from
// GetCultures.
bool LanguageExtension::ContainsCulture(Language language, std::string_view currentCulture) {
    for (std::string_view culture : GetCultures(language)) {
        if (culture == currentCulture)
            return true;
    }
    return false;
}

std::optional<Language> LanguageExtension::FromUserName(std::string_view name) {
    for (int id = 0; id < LanguageCount; ++id) {
        const LanguageInfo& info = languages[static_cast<std::size_t>(id)];
        // Case is ignored for the member name and the tags, but the language's own name has to
        // match byte for byte: "FRENCH" and "Français" both find French, "français" does not.
        bool matches = AsciiUtils::EqualsIgnoringAsciiCase(info.name, name) || info.localName == name;
        for (std::string_view culture : info.cultures)
            matches = matches || AsciiUtils::EqualsIgnoringAsciiCase(culture, name);
        if (matches)
            return static_cast<Language>(id);
    }
    return std::nullopt;
}

std::string LanguageExtension::GetNameList() {
    std::string list;
    for (const LanguageInfo& info : languages)
        list += (list.empty() ? "" : ", ") + std::string(info.name);
    return list;
}

// Strict on purpose of the exact match: "English" is found, while "english" and "en" give nothing.
std::optional<Language> LanguageExtension::FromName(std::string_view name) {
    for (int id = 0; id < LanguageCount; ++id) {
        if (languages[static_cast<std::size_t>(id)].name == name)
            return static_cast<Language>(id);
    }
    return std::nullopt;
}
