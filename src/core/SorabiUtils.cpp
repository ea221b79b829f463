#include "core/SorabiUtils.h"

namespace {

std::string TwoDigits(long long value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string SorabiUtils::FormatTime(std::chrono::seconds duration) {
    const long long total = duration.count() < 0 ? 0 : duration.count();
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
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

std::string SorabiUtils::ToLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool SorabiUtils::EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
