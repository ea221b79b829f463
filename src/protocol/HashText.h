#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/LeaderboardPost.h"

namespace protocol {

// The integrity hash of a posted result: SHA-1 of the result's fields woven between eight fixed texts that
// only the game and the service know. The player name stays out, so a renamed player keeps valid posts.
class HashText {
public:
    static constexpr std::size_t FIXED_TEXT_COUNT = 8;
    static constexpr std::array<std::size_t, FIXED_TEXT_COUNT> FIXED_TEXT_LENGTHS = {14, 27, 26, 26,
                                                                                     38, 27, 34, 27};
    using FixedTexts = std::array<std::string, FIXED_TEXT_COUNT>;

    // `separator` is the decimal point the sender's number format uses for the time.
    static std::string Build(const FixedTexts& texts, const LeaderboardPost& post, char separator);
    static std::string Compute(const FixedTexts& texts, const LeaderboardPost& post, char separator);
    // Accepts a hash made with either decimal separator, so no player's locale makes posts fail.
    static bool Matches(const FixedTexts& texts, const LeaderboardPost& post);
    // Fresh random texts of the right lengths, for a development service.
    static FixedTexts Generate();
    // A random credential half: 40 lower-case hexadecimal characters.
    static std::string GenerateCredential();
    // Whether the text has the form GenerateCredential gives.
    static bool IsCredential(std::string_view text);
};

}  // namespace protocol
