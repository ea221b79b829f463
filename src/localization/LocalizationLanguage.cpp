/*
 * Ties one supported language to its names and culture tags by asking LanguageExtension on each
 * call, and compares them with a given name.
 */
#include "localization/LocalizationLanguage.h"

#include <algorithm>
#include <cctype>

#include "localization/LanguageExtension.h"

namespace {

// Different lengths are unequal, so "pt" does not match "pt-BR". The casts keep bytes above 0x7F
// from reaching std::tolower as negative values, which would be undefined behaviour.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string LocalizationLanguage::GetName() const {
    return LanguageExtension::GetName(language);
}

std::span<const std::string_view> LocalizationLanguage::GetCultures() const {
    return LanguageExtension::GetCultures(language);
}

bool LocalizationLanguage::Match(std::string_view name) const {
    if (EqualsIgnoreCase(name, GetName()))
        return true;
    return std::ranges::any_of(GetCultures(),
                               [name](std::string_view culture) { return EqualsIgnoreCase(name, culture); });
}

bool LocalizationLanguage::MatchCulture(const std::optional<std::string>& culture) const {
    return culture && Match(*culture);
}
