#pragma once

#include <string>

// Times on the leaderboard rows.
class TimerUtils {
public:
    // Cut (not rounded) to two decimals; 0 for zero or less.
    static double Trucate(double time);
    // The cut time with two decimals and "s", the decimal separator of the device's locale.
    static std::string GetFormattedTime(double time);
};
