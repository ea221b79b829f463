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
    // A language as a person types it on the command line: its member name, its own name or one of its
    // culture tags, in any ASCII case ("japanese", "日本語", "ja", "pt-br").
    static std::optional<Language> FromUserName(std::string_view name);
    // "Chinese, English, ..." for messages.
    static std::string GetNameList();
};
