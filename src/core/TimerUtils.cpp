/*
 * Formats leaderboard times by cutting them to hundredths and swapping in the wanted decimal
 * separator.
 */
#include "core/TimerUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "localization/DeviceCulture.h"

double TimerUtils::Trucate(double time) {
    // Written as a negated test so that NaN also gives 0.
    if (!(time > 0))
        return 0;
    double scaled = time * 100;
    // 1.15 * 100 is 114.99999999999999 in binary; a time that has two decimals keeps them.
    double nearest = std::round(scaled);
    // The tolerance grows with the value, as rounding errors do.
    if (std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, nearest))
        scaled = nearest;
    // 1.239 becomes 123.9, then 123, then 1.23.
    return std::trunc(scaled) / 100;
}

std::string TimerUtils::GetFormattedTime(double time) {
    return GetFormattedTime(time, DeviceCulture::GetDecimalSeparator());
}

std::string TimerUtils::GetFormattedTime(double time, std::string_view decimalSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", Trucate(time));
    std::string formatted(text);
    if (auto dot = formatted.find('.'); dot != std::string::npos)
        formatted.replace(dot, 1, decimalSeparator);
    return formatted + "s";
}
