/*
 * Holds the settings as one JSON object for the whole process and answers typed lookups against
 * it. Load reads a file and hands its text to LoadText, which checks the nesting, parses, and
 * stores the result only when it is a JSON object; both clear the old settings first, so a failure
 * leaves none. Each typed Get asks the environment first, then walks the object by dotted key, and
 * gives nothing when the value is missing or of the wrong type.
 */
#include "engine/Config.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "protocol/JsonDepth.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Made on first use and not deleted, so a lookup during program exit still finds it. Load,
// LoadText and Reset assign over it, which invalidates pointers Find gave out earlier.
json& Settings() {
    static json* settings = new json(json::object());
    return *settings;
}

// Goes down one object level per dotted part: "leaderboard.baseUri" finds leaderboard, then
// baseUri inside it. The result points into the shared settings, so use it before they are
// replaced.
const json* Find(std::string_view key) {
    const json* at = &Settings();
    while (!key.empty()) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
        // The key may go on below a plain value: with playerName a text, "playerName.first" ends
        // here as not found.
        if (!at->is_object())
            return nullptr;
        auto found = at->find(part);
        if (found == at->end())
            return nullptr;
        at = &*found;
    }
    // An empty key skips the loop and leaves `at` on the root, which counts as not found.
    return at == &Settings() ? nullptr : at;
}

// A variable set to an empty text counts as unset, so it does not hide the file's value.
std::optional<std::string> Environment(std::string_view key) {
    const char* value = std::getenv(Config::EnvironmentName(key).c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

// "line 3, column 7" of a byte offset: where the parser stopped, without quoting what it read there.
std::string Position(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

void WarnType(std::string_view key, const char* wanted) {
    Debug::LogWarning("[Config]: {Get} " + std::string(key) + " is not " + wanted + "; it is ignored.");
}

void WarnEnvironment(std::string_view key, const char* wanted) {
    Debug::LogWarning("[Config]: {Get} " + Config::EnvironmentName(key) + " is not " + wanted +
                      "; the file's value is used.");
}

// The whole text must be the number: "12abc" stops from_chars at the "a" and is refused, as are "
// 12" and "+12".
std::optional<long long> ParseWhole(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// strtod reports overflow only through errno, which it does not clear on success, hence the reset
// before the call. "1e999" is refused by errno, "abc" because nothing was consumed, and "10s" by
// the leftover "s".
std::optional<double> ParseNumber(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return std::nullopt;
    return value;
}

// Matches are exact and in lower case, so "True" gives nothing and the caller warns.
std::optional<bool> ParseBool(const std::string& text) {
    for (const char* yes : {"1", "true", "yes", "on"}) {
        if (text == yes)
            return true;
    }
    for (const char* no : {"0", "false", "no", "off"}) {
        if (text == no)
            return false;
    }
    return std::nullopt;
}

}  // namespace

fs::path Config::DefaultFile() {
    return Application::ConfigPath() / "config.json";
}

bool Config::Load(const fs::path& file, bool required, std::string& error) {
    Settings() = json::object();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (!required)
            return true;
        error = "the configuration file " + file.string() + " does not exist";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (fs::is_regular_file(file, ec) && in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Opening a folder as a stream can succeed, so the file type is tested as well as the stream.
    if (!fs::is_regular_file(file, ec) || !in || in.bad()) {
        error = "the configuration file " + file.string() + " cannot be read";
        return false;
    }
    return LoadText(text, file.string(), error);
}

bool Config::LoadText(std::string_view text, std::string_view origin, std::string& error) {
    Settings() = json::object();
    json parsed;
    const std::string notJson = "the configuration file " + std::string(origin) + " is not valid JSON (";
    // Checked before the parser runs, so text nested too deeply never reaches it.
    if (!protocol::JsonDepth::Within(text)) {
        error = notJson + "nested more than " + std::to_string(protocol::JsonDepth::LIMIT) + " levels deep)";
        return false;
    }
    try {
        parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's own message quotes what it read, which may be a secret.
        error = notJson + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ")";
        return false;
    } catch (const json::exception&) {
        // A number past what a double holds (1e999) is refused as out of range, not as a syntax error.
        error = notJson + "a number out of range)";
        return false;
    }
    // Valid JSON such as [1, 2] or 42 stops here, because Find looks keys up in an object.
    if (!parsed.is_object()) {
        error = "the configuration file " + std::string(origin) + " must hold a JSON object";
        return false;
    }
    Settings() = std::move(parsed);
    return true;
}

template <>
std::optional<std::string> Config::Get<std::string>(std::string_view key) {
    // Any non-empty text will do, so this type needs no parsing and has no environment warning.
    if (auto value = Environment(key))
        return value;
    const json* found = Find(key);
    if (found == nullptr)
        return std::nullopt;
    if (!found->is_string()) {
        WarnType(key, "a text");
        return std::nullopt;
    }
    return found->get<std::string>();
}

template <>
std::optional<double> Config::Get<double>(std::string_view key) {
    if (auto text = Environment(key)) {
        if (auto value = ParseNumber(*text))
            return value;
        // A variable that does not parse is not final: after the warning the lookup goes on to the
        // file.
        WarnEnvironment(key, "a number");
    }
    const json* found = Find(key);
    if (found == nullptr)
        return std::nullopt;
    // Whole numbers pass too, so 10 in the file is read as 10.0.
    if (!found->is_number()) {
        WarnType(key, "a number");
        return std::nullopt;
    }
    return found->get<double>();
}

template <>
std::optional<int> Config::Get<int>(std::string_view key) {
    auto fits = [](long long v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (auto text = Environment(key)) {
        // Parsed as long long first so that the range can be tested before narrowing: "3000000000"
        // parses but exceeds the int maximum of 2147483647, so it is warned about and the file is
        // asked.
        if (auto value = ParseWhole(*text); value && fits(*value))
            return static_cast<int>(*value);
        WarnEnvironment(key, "a whole number");
    }
    const json* found = Find(key);
    if (found == nullptr)
        return std::nullopt;
    // The type test must come first, as get<long long> would cut 10.5 down to 10. Even 10.0 is
    // refused, being stored as a floating-point number.
    if (!found->is_number_integer() || !fits(found->get<long long>())) {
        WarnType(key, "a whole number");
        return std::nullopt;
    }
    return found->get<int>();
}

template <>
std::optional<bool> Config::Get<bool>(std::string_view key) {
    if (auto text = Environment(key)) {
        if (auto value = ParseBool(*text))
            return value;
        WarnEnvironment(key, "true or false");
    }
    const json* found = Find(key);
    if (found == nullptr)
        return std::nullopt;
    if (!found->is_boolean()) {
        WarnType(key, "true or false");
        return std::nullopt;
    }
    return found->get<bool>();
}

// Tests presence, not type: a mistyped or null value counts as set, though Get then warns and
// returns nothing.
bool Config::Has(std::string_view key) {
    return Environment(key).has_value() || Find(key) != nullptr;
}

// Different keys can share a variable: "a.b" and "a-b" both become SORABI_A_B. Only ASCII letters
// are capitalised, whatever the locale.
std::string Config::EnvironmentName(std::string_view key) {
    std::string name = "SORABI_";
    for (char c : key) {
        if (c == '.' || c == '-')
            name += '_';
        else if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += c;
    }
    return name;
}

void Config::Reset() {
    Settings() = json::object();
}

}  // namespace engine
