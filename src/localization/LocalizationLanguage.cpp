/*
 * Tells whether a name or culture tag belongs to one language, with the names and tags taken from
 * LanguageExtension by the stored enum value.
 */
#include "localization/LocalizationLanguage.h"

#include <algorithm>

#include "common/AsciiUtils.h"
#include "localization/LanguageExtension.h"

std::string LocalizationLanguage::GetName() const {
    return LanguageExtension::GetName(language);
}

std::span<const std::string_view> LocalizationLanguage::GetCultures() const {
    return LanguageExtension::GetCultures(language);
}

// Whole strings are compared, so a tag with a region matches only if the list holds that very tag.
bool LocalizationLanguage::Match(std::string_view name) const {
    if (AsciiUtils::EqualsIgnoringAsciiCase(name, GetName()))
        return true;
    auto cultures = GetCultures();
    return std::any_of(cultures.begin(), cultures.end(), [name](std::string_view culture) {
        return AsciiUtils::EqualsIgnoringAsciiCase(name, culture);
    });
}

bool LocalizationLanguage::MatchCulture(const std::optional<std::string>& culture) const {
    return culture && Match(*culture);
}
