#pragma once

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/uvernum.h>

#include <optional>
#include <string>
#include <string_view>

// Exported by the library since forever, though its header is not installed: a nested key looked up through
// the parent locales, as ICU's own number symbols find theirs.
U_CAPI UResourceBundle* U_EXPORT2 ures_getByKeyWithFallback(const UResourceBundle* bundle, const char* key,
                                                            UResourceBundle* fillIn, UErrorCode* status);

namespace engine {

// The ICU functions the game calls, each written once. ICU's headers give every one a versioned name
// (ubrk_open is ubrk_open_72), so a field and a call read as the plain name and look up the right one.
#define SORABI_ICU_FUNCTIONS(X)  \
    X(u_errorName)               \
    X(u_isalpha)                 \
    X(u_isdigit)                 \
    X(u_strFromUTF8WithSub)      \
    X(u_strToUTF8WithSub)        \
    X(u_strToLower)              \
    X(u_strToUpper)              \
    X(uloc_forLanguageTag)       \
    X(uloc_getKeywordValue)      \
    X(ures_open)                 \
    X(ures_close)                \
    X(ures_getByKeyWithFallback) \
    X(ures_getString)            \
    X(ubrk_open)                 \
    X(ubrk_setUText)             \
    X(ubrk_following)            \
    X(utext_openUTF8)            \
    X(utext_close)

// ICU's common library (case mapping, line breaking, letter classes, locale data), opened at its first use
// rather than with the program: it and the C++ runtime it needs were loaded before main at every start,
// and the splash uses none of it. The browser build links it in; this table then points at it directly.
struct IcuLibrary {
#define SORABI_ICU_FIELD(name) decltype(&::name) name;
    SORABI_ICU_FUNCTIONS(SORABI_ICU_FIELD)
#undef SORABI_ICU_FIELD

    // The library, opened on the first call; nullptr when it cannot be, said once in the log: text then
    // keeps its case, lines break at spaces and numbers take a point.
    static const IcuLibrary* Get();
    // Whether something has opened it yet.
    static bool IsLoaded();
    // The file looked for, as the development package links it, and its Debian package.
    static constexpr const char* FILE_NAME = "libicuuc.so." U_ICU_VERSION_SHORT;
    static constexpr const char* PACKAGE = "libicu" U_ICU_VERSION_SHORT;

    // UTF-8 to UTF-16 and back; a malformed sequence becomes U+FFFD.
    std::u16string ToUtf16(std::string_view text) const;
    std::string ToUtf8(const UChar* text, int32_t length) const;
    // ICU's locale id for a language tag ("pt-BR" is "pt_BR"); none for text that is not wholly a tag.
    std::optional<std::string> LocaleFromTag(std::string_view tag) const;
    // Case mapping of UTF-8 text by a locale's rules (an ICU locale id; "" the root's, nullptr the
    // system's); the text as it was when ICU refuses it.
    std::string ToUpper(std::string_view text, const char* locale) const;
    std::string ToLower(std::string_view text, const char* locale) const;
};

}  // namespace engine
