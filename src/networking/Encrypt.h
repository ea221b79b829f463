#pragma once

#include <string>

// The integrity hash of posted results.
class Encrypt {
public:
    // SHA-1 of the UTF-8 text as 40 lower-case hexadecimal digits. A failure of the hash library is
    // thrown as std::runtime_error with its message.
    static std::string SHA1(const std::string& text);
};
