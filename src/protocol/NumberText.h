#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// The two ways the leaderboard writes a duration, which differ on purpose: the hash text uses the general
// form of at most 15 significant digits, the JSON body the round-trip form.
class NumberText {
public:
    // 15 significant digits at most, trailing zeros dropped, no point for whole values, exponent as "E+15";
    // `separator` stands for the decimal point (the sender's number format decides it).
    static std::string General15(double value, char separator = '.');
    // 15 significant digits when they read back to the same double, else 17; whole values get ".0".
    static std::string RoundTrip(double value);
    // The fewest digits that read back to the same value, plain or with an exponent ("1e+20"), whichever is
    // shorter, plain on a tie: what std::to_chars writes, on every standard library.
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // A whole decimal number and nothing else: an optional minus, digits with an optional point, an
    // optional exponent (what std::from_chars reads); nothing for anything else, infinities and NaN too.
    static std::optional<double> ParseDecimal(std::string_view text);
};

}  // namespace protocol
