#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Key -> raw value of one language file.
using TextDictionary = std::unordered_map<std::string, std::string>;

// The text side of the language files: parsing, escapes and placeholders. Pure functions, so the
// files can be checked without a running game.
class LocalizationText {
public:
    // Lines split at the first "="; lines without one are skipped, nothing is trimmed. A repeated key keeps
    // its first value, and a value with a broken escape is kept raw; each adds one warning naming the file
    // and the line (counted from 1), up to MAX_WARNINGS_PER_FILE, and one more then counts the rest.
    static constexpr int MAX_WARNINGS_PER_FILE = 5;
    static TextDictionary Parse(std::string_view text, std::string_view fileName,
                                std::vector<std::string>& warnings);

    // The value with its escapes resolved (\n, \t, \x41, \u00e9, \101, \cJ, \\, \= ...), or nothing when
    // an escape is malformed.
    static std::optional<std::string> Unescape(std::string_view raw);
    // Unescaped when well formed, otherwise the raw text as it stands in the file.
    static std::string UnescapeOrRaw(std::string_view raw);

    // The first placeholder: from a "{{" to the last "}}" of the same line, with something in between.
    // False when there is none.
    static bool FindPlaceholder(std::string_view text, std::size_t& begin, std::size_t& end);
    // Each argument in turn replaces the first placeholder left in the text.
    static void ReplacePlaceholders(std::string& text, std::span<const std::string> replaces);
};
