#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// The hashes and encodings both sides of the leaderboard must compute alike. Written here rather than taken
// from a crypto library: the game would load one at start for a hash and a few random bytes.
class Digest {
public:
    // SHA-1 of the bytes, as 40 lower-case hexadecimal digits.
    static std::string Sha1Hex(std::string_view text);
    // Standard Base64 with "=" padding and no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    // Nothing when the text is not canonical padded Base64.
    static std::optional<std::string> Base64Decode(std::string_view text);
    // Compares in time that depends only on the lengths, so a guesser learns nothing from timing.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    // COUNT bytes from the system's random source; throws when it gives none.
    static std::string RandomBytes(std::size_t count);
};

}  // namespace protocol
