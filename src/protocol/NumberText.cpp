#include "protocol/NumberText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace protocol {

namespace {

// printf's %g follows the C locale here: the program never changes LC_NUMERIC, and the callers put in
// their own separator afterwards.
std::string FormatG(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    std::string text(buffer);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace

std::string NumberText::General15(double value, char separator) {
    std::string text = FormatG(value, 15);
    if (separator != '.') {
        for (char& c : text) {
            if (c == '.')
                c = separator;
        }
    }
    return text;
}

std::string NumberText::RoundTrip(double value) {
    std::string text = FormatG(value, 15);
    if (std::strtod(text.c_str(), nullptr) != value)
        text = FormatG(value, 17);
    bool plain = true;
    for (char c : text) {
        if (c == '.' || c == 'E' || std::isalpha(static_cast<unsigned char>(c)))
            plain = false;
    }
    if (plain)
        text += ".0";
    return text;
}

}  // namespace protocol
