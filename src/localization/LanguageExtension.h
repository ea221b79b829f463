#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "localization/Language.h"

class LanguageExtension {
public:
    static int GetId(Language language) { return static_cast<int>(language); }
    // The member name ("Portuguese"); a value outside the enumeration gives its number.
    static std::string GetName(Language language);
    // The language's name in itself, for the language buttons.
    static std::string GetLocalName(Language language);
    // Names and culture tags the language answers to; empty for a value outside the enumeration.
    static std::span<const std::string_view> GetCultures(Language language);
    static bool ContainsCulture(Language language, std::string_view currentCulture);
    // The member whose name is exactly this, for designer files.
    static std::optional<Language> FromName(std::string_view name);
};
