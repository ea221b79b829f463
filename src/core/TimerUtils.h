#pragma once

#include <string>
#include <string_view>

// Times on the leaderboard rows.
class TimerUtils {
public:
    // Cut (not rounded) to two decimals; 0 for zero or less.
    static double Trucate(double time);
    // The cut time with two decimals and "s", with the decimal separator of the formatting culture
    // (the one the timer bar uses), or the one given.
    static std::string GetFormattedTime(double time);
    static std::string GetFormattedTime(double time, std::string_view decimalSeparator);
};
