#include "engine/IcuLibrary.h"

namespace engine {

namespace {

constexpr UChar32 REPLACEMENT = 0xFFFD;

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string MapCase(const IcuLibrary& icu, CaseMapping map, std::string_view text, const char* locale) {
    std::u16string source = icu.ToUtf16(text);
    auto length = static_cast<int32_t>(source.size());
    std::u16string mapped(source.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    // A letter may grow (German sharp s is two capitals): asked again with the room it says it needs.
    int32_t needed = map(mapped.data(), length, source.data(), length, locale, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        mapped.resize(static_cast<std::size_t>(needed));
        status = U_ZERO_ERROR;
        needed = map(mapped.data(), needed, source.data(), length, locale, &status);
    }
    if (U_FAILURE(status))
        return std::string(text);
    return icu.ToUtf8(mapped.data(), needed);
}

}  // namespace

std::u16string IcuLibrary::ToUtf16(std::string_view text) const {
    std::u16string out;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    auto bytes = static_cast<int32_t>(text.size());
    this->u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), bytes, REPLACEMENT, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return out;
    out.resize(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    this->u_strFromUTF8WithSub(out.data(), length, &length, text.data(), bytes, REPLACEMENT, nullptr,
                               &status);
    if (U_FAILURE(status))
        out.clear();
    return out;
}

std::string IcuLibrary::ToUtf8(const UChar* text, int32_t length) const {
    std::string out;
    UErrorCode status = U_ZERO_ERROR;
    int32_t bytes = 0;
    this->u_strToUTF8WithSub(nullptr, 0, &bytes, text, length, REPLACEMENT, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return out;
    out.resize(static_cast<std::size_t>(bytes));
    status = U_ZERO_ERROR;
    this->u_strToUTF8WithSub(out.data(), bytes, &bytes, text, length, REPLACEMENT, nullptr, &status);
    if (U_FAILURE(status))
        out.clear();
    return out;
}

std::optional<std::string> IcuLibrary::LocaleFromTag(std::string_view tag) const {
    std::string text(tag);
    char id[ULOC_FULLNAME_CAPACITY] = "";
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    this->uloc_forLanguageTag(text.c_str(), id, sizeof id, &parsed, &status);
    // A tag read only in part is no tag.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING ||
        parsed != static_cast<int32_t>(text.size()))
        return std::nullopt;
    return std::string(id);
}

std::string IcuLibrary::ToUpper(std::string_view text, const char* locale) const {
    return MapCase(*this, this->u_strToUpper, text, locale);
}

std::string IcuLibrary::ToLower(std::string_view text, const char* locale) const {
    return MapCase(*this, this->u_strToLower, text, locale);
}

}  // namespace engine
