/*
 * Changes the case of UTF-8 text through ICU by the rules of one culture. The one-argument forms
 * look up the current language's tag and pass it to the two-argument forms, which turn it into a
 * locale. With no manager, language or usable tag, the text is mapped by the root locale.
 */
#include "localization/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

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

// Takes pointer and length because a string_view need not end in a null. A tag that ICU rejects
// falls back to the root locale, so case mapping still goes ahead.
icu::Locale LocaleOf(std::string_view culture) {
    if (culture.empty())
        return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(
        icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view culture) {
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toUpper(LocaleOf(culture))
        .toUTF8String(result);
    return result;
}

std::string TextCase::ToLower(std::string_view text, std::string_view culture) {
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(LocaleOf(culture))
        .toUTF8String(result);
    return result;
}

std::string TextCase::ToUpper(std::string_view text) {
    return ToUpper(text, CurrentCulture());
}

std::string TextCase::ToLower(std::string_view text) {
    return ToLower(text, CurrentCulture());
}
