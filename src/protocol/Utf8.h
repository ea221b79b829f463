#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace protocol {

class Utf8 {
public:
    // The number of code points, or nothing when the bytes are not well-formed UTF-8 (overlong forms,
    // surrogates and values past U+10FFFF included).
    static std::optional<std::size_t> CountCodePoints(std::string_view text);
    // True when the text holds a C0 control character or DEL (NUL included).
    static bool HasControlCharacters(std::string_view text);
};

}  // namespace protocol
