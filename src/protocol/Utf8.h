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
    // True when the text holds a control character: C0 (NUL included), DEL, or C1 (U+0080 to U+009F,
    // which reach a screen or a log as line breaks and terminal commands just the same).
    static bool HasControlCharacters(std::string_view text);
};

}  // namespace protocol
