/*
 * Turns a duration into a short text with its two largest useful units.
 */
#include "core/SorabiUtils.h"

namespace {

std::string TwoDigits(long long value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string SorabiUtils::FormatTime(std::chrono::seconds duration) {
    // A negative duration shows as "00 sec".
    const long long total = duration.count() < 0 ? 0 : duration.count();
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    // From one hour up the seconds are dropped: 3725 s shows as "01h 02 min".
    if (hours > 0) {
        if (minutes == 0)
            return TwoDigits(hours) + "h";
        return TwoDigits(hours) + "h " + TwoDigits(minutes) + " min";
    }
    if (minutes == 0)
        return TwoDigits(seconds) + " sec";
    if (seconds == 0)
        return TwoDigits(minutes) + " min";
    return TwoDigits(minutes) + "m " + TwoDigits(seconds) + " sec";
}
