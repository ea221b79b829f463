#include "localization/TextCase.h"

#include "engine/IcuLibrary.h"
#include "localization/LocalizationManager.h"

namespace {

std::string CurrentCulture() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    const LocalizationLanguage* language = manager != nullptr ? manager->GetCurrentLanguage() : nullptr;
    if (language == nullptr)
        return {};
    // The list starts with the language's English name; the first tag like "ja" or "pt-BR" is the one.
    for (std::string_view culture : language->GetCultures()) {
        // The length before the first hyphen decides: "pt-BR" gives 2 and "ja" gives 2, so both
        // are taken, while "English" gives 7 and is passed over.
        std::size_t head = culture.find('-');
        if (head == std::string_view::npos)
            head = culture.size();
        if (head == 2 || head == 3)
            return std::string(culture);
    }
    return {};
}

// ICU's locale id for a language tag; the root locale ("") for none or one that is no tag.
std::string LocaleOf(const engine::IcuLibrary& icu, std::string_view culture) {
    return culture.empty() ? "" : icu.LocaleFromTag(culture).value_or("");
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view culture) {
    const engine::IcuLibrary* icu = engine::IcuLibrary::Get();
    return icu != nullptr ? icu->ToUpper(text, LocaleOf(*icu, culture).c_str()) : std::string(text);
}

std::string TextCase::ToLower(std::string_view text, std::string_view culture) {
    const engine::IcuLibrary* icu = engine::IcuLibrary::Get();
    return icu != nullptr ? icu->ToLower(text, LocaleOf(*icu, culture).c_str()) : std::string(text);
}

std::string TextCase::ToUpper(std::string_view text) {
    return ToUpper(text, CurrentCulture());
}

std::string TextCase::ToLower(std::string_view text) {
    return ToLower(text, CurrentCulture());
}
