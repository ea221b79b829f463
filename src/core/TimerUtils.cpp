#include "core/TimerUtils.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string DecimalSeparator() {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
    if (U_FAILURE(status))
        return ".";
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
}

}  // namespace

double TimerUtils::Trucate(double time) {
    if (!(time > 0))
        return 0;
    double scaled = time * 100;
    // 1.15 * 100 is 114.99999999999999 in binary; a time that has two decimals keeps them.
    double nearest = std::round(scaled);
    if (std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, nearest))
        scaled = nearest;
    return std::trunc(scaled) / 100;
}

std::string TimerUtils::GetFormattedTime(double time) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", Trucate(time));
    std::string formatted(text);
    if (auto dot = formatted.find('.'); dot != std::string::npos)
        formatted.replace(dot, 1, DecimalSeparator());
    return formatted + "s";
}
