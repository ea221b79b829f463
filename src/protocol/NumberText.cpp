/*
 * Formats and parses floating-point numbers with the C library. The general and round-trip forms
 * share FormatG, which prints up to a given number of significant digits; Shortest instead tries
 * digit counts upwards and lays the digits out itself. ParseDecimal checks the grammar by hand
 * before it lets strtod convert.
 */
#include "protocol/NumberText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The shortest %e digits that read back, laid out plainly or with an exponent, whichever is shorter.
template <class T, class Read>
std::string ShortestOf(T value, int maxDigits, Read read) {
    if (value != value)
        return "nan";
    if (value == static_cast<T>(1) / static_cast<T>(0) || -value == static_cast<T>(1) / static_cast<T>(0))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Digits are added until the text reads back to the same value. The limits passed in, 17 for a
    // double and 9 for a float, are enough for any value, so the last try needs no check.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (digits >= maxDigits || read(buffer) == value)
            break;
    }
    std::string text(buffer);
    // The sign comes from the text, because -0.0 < 0 is false although it prints as "-0".
    bool negative = text[0] == '-';
    std::size_t e = text.find('e');
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    // One digit always stays, so zero keeps its "0".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string scientific = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
                             (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
                             std::to_string(std::abs(exponent));
    std::string plain;
    int n = static_cast<int>(digits.size());
    // The point goes after exponent + 1 digits: 1234.5 has the digits 12345 and exponent 3, so it
    // is split after four. 0.001 ties with "1e-03" and stays plain; 0.0001 is longer than "1e-04"
    // and loses.
    if (exponent >= 0) {
        plain = exponent + 1 >= n ? digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0')
                                  : digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                                        digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return (negative ? "-" : "") + (plain.size() <= scientific.size() ? plain : scientific);
}

}  // namespace

std::string NumberText::Shortest(double value) {
    return ShortestOf(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

// Reading back with strtof lets 0.1f stop at "0.1"; compared as a double, that text would not
// match.
std::string NumberText::Shortest(float value) {
    return ShortestOf(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

std::optional<double> NumberText::ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    auto digitsFrom = [&text, &i] {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t whole = digitsFrom();
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digitsFrom();
    }
    // "5." and ".5" pass, "." and "-" do not.
    if (whole + fraction == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // The copy supplies the terminating NUL that strtod needs and a string_view may lack.
    double value = std::strtod(std::string(text).c_str(), nullptr);
    // Infinity minus itself is NaN, which differs from 0, so an overflowing "1e400" is refused.
    if (value - value != 0.0)
        return std::nullopt;
    return value;
}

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
    // 0.1 + 0.2 prints as "0.3" at 15 digits, which is another double, so it goes out as
    // 0.30000000000000004.
    if (std::strtod(text.c_str(), nullptr) != value)
        text = FormatG(value, 17);
    // "12" becomes "12.0", while "1E+15", "inf" and "nan" stay as they are.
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
