#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "localization/Language.h"

// One supported language and its text file (an asset path such as "Localization/English").
class LocalizationLanguage {
public:
    LocalizationLanguage(Language language, std::string localizationFile)
        : language(language), localizationFile(std::move(localizationFile)) {}

    std::string GetName() const;
    Language GetLanguage() const { return language; }
    std::span<const std::string_view> GetCultures() const;
    const std::string& GetLocalizationFile() const { return localizationFile; }

    bool Match(Language other) const { return language == other; }
    // A language or culture name, compared without case against the member name and the culture list.
    bool Match(std::string_view name) const;
    // A culture that may be unknown; unknown matches nothing.
    bool MatchCulture(const std::optional<std::string>& culture) const;
    bool MatchSystemLanguage(std::string_view systemLanguage) const { return Match(systemLanguage); }

private:
    Language language;
    std::string localizationFile;
};
