#pragma once

#include <string>
#include <string_view>

namespace protocol {

// The %XX escapes of addresses and form queries. A broken escape (a "%" not followed by two hexadecimal
// digits) stays as it is, as libcurl and the browsers leave it.
class PercentEncoding {
public:
    // Whether "+" stands for a space, as in a form's query, or for itself, as in an address's user part.
    enum class Plus { AsIs, Space };

    static std::string Decode(std::string_view text, Plus plus = Plus::AsIs);
};

}  // namespace protocol
