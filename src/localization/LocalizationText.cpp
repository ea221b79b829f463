/*
 * Turns the text of a language file into a dictionary, resolves backslash escapes and fills
 * {{...}} placeholders. Parse stores each value still escaped and runs Unescape only to decide
 * whether to warn, so whoever reads the dictionary has to unescape the value, with UnescapeOrRaw
 * falling back to the stored text. Unescape copies plain bytes and hands each backslash to
 * UnescapeOne, which moves the shared position past the escape. ReplacePlaceholders edits a string
 * in place, with one FindPlaceholder search per argument. Nothing is kept between calls.
 */
#include "localization/LocalizationText.h"

#include <unicode/utf8.h>

#include "engine/IcuLibrary.h"
#include "engine/Resources.h"

namespace {

// ASCII only: bytes from 0x80 up give false, and UnescapeOne judges those through ICU instead.
bool IsWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Exactly `digits` hex digits at text[pos...], or -1.
long ReadHex(std::string_view text, std::size_t pos, int digits) {
    // Checked before the loop, which then indexes without a test of its own.
    if (pos + static_cast<std::size_t>(digits) > text.size())
        return -1;
    long value = 0;
    for (int i = 0; i < digits; ++i) {
        int digit = HexValue(text[pos + static_cast<std::size_t>(i)]);
        if (digit < 0)
            return -1;
        // The most significant digit comes first: "41" gives 4, then 4 * 16 + 1 = 65, the letter
        // A.
        value = value * 16 + digit;
    }
    return value;
}

// Expects a code point up to 0x10FFFF that is no surrogate; UnescapeOne rules those out before
// calling. Each continuation byte carries six bits: 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29
// = 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(long code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
// Takes a long so that a -1 from ReadHex can be passed straight in: it lies outside the range and
// is refused like any other wrong value.
bool IsLowSurrogate(long code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// One escape starting after the backslash at text[pos]; advances pos past it. False when malformed.
bool UnescapeOne(std::string_view text, std::size_t& pos, std::string& out) {
    if (pos >= text.size())
        return false;  // a lone backslash at the end
    // From here pos stands behind the escape letter. On failure it is not put back, which is
    // harmless because Unescape then gives up on the whole value.
    char c = text[pos++];
    switch (c) {
        case 'n':
            out += '\n';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'v':
            out += '\v';
            return true;
        case 'a':
            out += '\a';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'e':
            out += '\x1B';
            return true;
        case 'x': {
            // Exactly two digits, read as a code point and not as a raw byte: \xE9 appends the two
            // bytes C3 A9.
            long code = ReadHex(text, pos, 2);
            if (code < 0)
                return false;
            pos += 2;
            AppendUtf8(out, static_cast<char32_t>(code));
            return true;
        }
        case 'u': {
            long code = ReadHex(text, pos, 4);
            if (code < 0)
                return false;
            pos += 4;
            // A low half is valid only directly after a high one, and that case is consumed below.
            if (IsLowSurrogate(code))
                return false;
            if (IsHighSurrogate(code)) {
                // UTF-8 has no half characters: the pair must follow as \uD83D\uDE00.
                if (pos + 1 >= text.size() || text[pos] != '\\' || text[pos + 1] != 'u')
                    return false;
                // pos is still at the second backslash, so the digits start two characters later.
                // Too few digits give -1, which the next test refuses.
                long low = ReadHex(text, pos + 2, 4);
                if (!IsLowSurrogate(low))
                    return false;
                pos += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, static_cast<char32_t>(code));
            return true;
        }
        case 'c': {
            if (pos >= text.size())
                return false;
            char letter = text[pos];
            if (letter >= 'a' && letter <= 'z')
                letter = static_cast<char>(letter - 'a' + 'A');
            if (letter < 'A' || letter > 'Z')
                return false;
            ++pos;
            // '@' is the character just before 'A', so A to Z become 1 to 26: \cJ gives 74 - 64 =
            // 10, a newline.
            out += static_cast<char>(letter - '@');
            return true;
        }
        default:
            break;
    }
    // Octal, one to three digits, the first already taken: \101 runs 1, 8, 65 and gives A, while
    // in \1012 the 2 stays ordinary text. Three digits can reach 511, so the mask keeps the low
    // eight bits. This must come before the word character test, which would refuse these digits.
    if (c >= '0' && c <= '7') {
        int code = c - '0';
        for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
             ++digits)
            code = code * 8 + (text[pos++] - '0');
        AppendUtf8(out, static_cast<char32_t>(code & 0xFF));
        return true;
    }
    // What is left of the ASCII letters, digits and underscore has no meaning as an escape and is
    // refused, not passed through.
    if (IsWordChar(static_cast<unsigned char>(c)))
        return false;
    if (static_cast<unsigned char>(c) >= 0x80) {
        // Letters and digits of every script are as reserved as ASCII ones: "\\あ" is a typo, not "あ".
        std::string_view rest = text.substr(pos - 1, 4);
        std::int32_t length = 0;
        UChar32 code = 0;
        // length serves as the read offset and ends as the number of bytes consumed. A broken
        // sequence gives a negative code, which skips the letter test below and is copied as it
        // stands. So is every non-ASCII character when ICU is not available.
        U8_NEXT(rest.data(), length, static_cast<std::int32_t>(rest.size()), code);
        const engine::IcuLibrary* icu = engine::IcuLibrary::Get();
        if (code >= 0 && icu != nullptr && (icu->u_isalpha(code) || icu->u_isdigit(code)))
            return false;
        out.append(rest.substr(0, static_cast<std::size_t>(length)));
        // The lead byte was already counted by the pos++ above, so only the remaining bytes are
        // added.
        pos += static_cast<std::size_t>(length) - 1;
        return true;
    }
    out += c;  // \\ \= \{ and every other non-word character stand for themselves
    return true;
}

// A key as a warning quotes it: a key the length of a whole broken file must not become a message that size.
std::string Excerpt(std::string_view key) {
    constexpr std::size_t MAX_QUOTED = 80;
    return engine::Resources::Excerpt(key, MAX_QUOTED);
}

}  // namespace

TextDictionary LocalizationText::Parse(std::string_view text, std::string_view fileName,
                                       std::vector<std::string>& warnings) {
    TextDictionary dictionary;
    // Editors on Windows save UTF-8 with a byte-order mark; it is no part of the first key.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t lineStart = 0;
    int lineNumber = 0;
    int problems = 0;
    // After the last line lineStart is text.size() + 1, which ends the loop. Text ending in a
    // newline yields one more, empty line, dropped for want of an "=".
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        ++lineNumber;
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c", so a key
        // cannot contain one.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);

        // try_emplace leaves an existing entry untouched, which is what keeps the first value. The
        // raw value goes in before its escapes are checked, so a malformed one is still found
        // under its key.
        auto [it, inserted] = dictionary.try_emplace(std::string(key), value);
        bool repeated = !inserted;
        // The escapes of a repeated line are not looked at, since its value is dropped; a line
        // therefore counts as one problem at most.
        if (!repeated && Unescape(value))
            continue;
        // A broken file can hold millions of these: the first few say what is wrong, a summary counts the
        // rest.
        if (++problems > MAX_WARNINGS_PER_FILE)
            continue;
        std::string where = std::string(fileName) + ", linha " + std::to_string(lineNumber);
        if (repeated) {
            warnings.push_back("[LocalizationManager]: {LoadLanguage} Chave \"" + Excerpt(key) +
                               "\" repetida em " + where + ". O primeiro valor será mantido.");
        } else {
            warnings.push_back(
                "[LocalizationManager]: {LoadLanguage} Sequência de escape inválida na chave \"" +
                Excerpt(key) + "\" em " + where + ". O texto será usado sem conversão.");
        }
    }
    // problems kept counting past the limit, so with 8 of them five were reported singly and the
    // summary says 3.
    if (problems > MAX_WARNINGS_PER_FILE) {
        warnings.push_back("[LocalizationManager]: {LoadLanguage} Mais " +
                           std::to_string(problems - MAX_WARNINGS_PER_FILE) + " avisos em " +
                           std::string(fileName) + " foram omitidos.");
    }
    return dictionary;
}

std::optional<std::string> LocalizationText::Unescape(std::string_view raw) {
    std::size_t backslash = raw.find('\\');
    if (backslash == std::string_view::npos)
        return std::string(raw);
    std::string out;
    // Each escape produces fewer bytes than it occupies in raw, so this one reservation is enough.
    out.reserve(raw.size());
    out.append(raw.substr(0, backslash));
    std::size_t pos = backslash;
    while (pos < raw.size()) {
        char c = raw[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // One malformed escape rejects the whole value, and the half-built output is discarded
        // with it.
        if (!UnescapeOne(raw, pos, out))
            return std::nullopt;
    }
    return out;
}

std::string LocalizationText::UnescapeOrRaw(std::string_view raw) {
    if (auto text = Unescape(raw))
        return std::move(*text);
    return std::string(raw);
}

bool LocalizationText::FindPlaceholder(std::string_view text, std::size_t& begin, std::size_t& end) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t open = text.find("{{", from);
        if (open == std::string_view::npos)
            return false;
        std::size_t lineEnd = text.find('\n', open);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        // Greedy: the last "}}" of the line, leaving at least one character inside the braces. Searched
        // within this line only, so text full of unclosed "{{" lines costs one pass, not one per line.
        std::string_view rest = text.substr(open, lineEnd - open);
        std::size_t close = rest.rfind("}}");
        // close counts from the opening braces, so 3 means two braces and one character: "{{}}"
        // has close 2 and is refused. In "Hi {{name}}" open is 3 and close is 6, which puts end at
        // 11, just past the last brace.
        if (close != std::string_view::npos && close >= 3) {
            begin = open;
            end = open + close + 2;
            return true;
        }
        // No later "{{" of this line can close either.
        from = lineEnd + 1;
    }
    return false;
}

void LocalizationText::ReplacePlaceholders(std::string& text, std::span<const std::string> replaces) {
    for (const std::string& replace : replaces) {
        std::size_t begin = 0;
        std::size_t end = 0;
        // The search starts at the beginning for each argument, so an inserted text that itself
        // holds a placeholder is filled by the next argument. Arguments left over are ignored, and
        // placeholders left over stay in the text.
        if (!FindPlaceholder(text, begin, end))
            return;
        text.replace(begin, end - begin, replace);
    }
}
