/*
 * Decodes %XX escapes in one pass from left to right and never looks at its output again: "%2541"
 * gives "%41", and "%2B" stays a plus even where "+" stands for a space.
 */
#include "protocol/PercentEncoding.h"

#include <charconv>

namespace protocol {

namespace {

// Two hexadecimal digits, and nothing else (no sign).
bool Hex2(std::string_view digits, unsigned& value) {
    // from_chars reads "4G" as 4 without an error, so the end position must be checked too.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return ec == std::errc{} && end == digits.data() + digits.size();
}

}  // namespace

std::string PercentEncoding::Decode(std::string_view text, Plus plus) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plus == Plus::Space) {
            out += ' ';
        } else if (unsigned byte = 0;
                   text[i] == '%' && i + 2 < text.size() && Hex2(text.substr(i + 1, 2), byte)) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace protocol
