#pragma once

#include <string>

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
};

}  // namespace protocol
