#pragma once

#include <string>
#include <vector>

// Writing tool for the language files: pastes a column of keys and a column of translated values together
// into key=value lines, printed to the log for copying into a file. Not used while playing.
class LocalizationTextConcat {
public:
    // One key part per line ("menu.play="), and one value per line, in the same order.
    std::string text01;
    std::string text02;

    // The joined lines (values lower-cased) as information, or an error when the line counts differ.
    void Concat() const;

    // Splits at "\r\n" or "\n", keeping empty lines.
    static std::vector<std::string> SplitLines(const std::string& text);
};
