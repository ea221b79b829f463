/*
 * Turns posts, boards and error lists into JSON text and back, with a strict path for posts and a
 * lenient one for boards. Most writers append straight to a string, while the readers parse into a
 * nlohmann tree without exceptions and copy members out of it. ReadPost looks names up exactly and
 * gathers the reasons for a refusal; ReadBoard goes through FindMember and the Lenient helpers,
 * which turn trouble into zero or empty values. Texts that may hold invalid UTF-8 are dumped with
 * the replacing handler, so they do not make a writer throw.
 */
#include "protocol/JsonForms.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "protocol/JsonDepth.h"
#include "protocol/NumberText.h"
#include "protocol/Utf8.h"

namespace protocol {

using nlohmann::json;

namespace {

// The `false` keeps UTF-8 as it is instead of escaping it to ASCII. With nlohmann's default
// handler dump would throw on bytes that are not UTF-8; the replacing one writes U+FFFD for them.
std::string Quoted(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Expects `out` to begin with "{": a size of 1 then means that no member has been written yet, so
// no comma is due. The name is copied unescaped, and the value must already be JSON text.
void AppendMember(std::string& out, const char* name, const std::string& valueText) {
    if (out.size() > 1)
        out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += valueText;
}

// Unsigned comes first, because is_number_integer is true for unsigned values too and nlohmann
// stores a plain 5 as unsigned. The range is checked in 64 bits before narrowing: 4294967297 is
// refused here, where a bare cast would make it 1. A literal such as 2.0 is stored as a float and
// ends at the last return.
std::optional<int> StrictInt(const json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// Setting bit 0x20 folds ASCII letters to lower case but also makes "[" equal to "{", so bytes
// that are not letters have to match exactly.
bool SameNameIgnoringCase(std::string_view key, std::string_view name) {
    if (key.size() != name.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        auto a = static_cast<unsigned char>(key[i]);
        auto b = static_cast<unsigned char>(name[i]);
        if ((a | 0x20) != (b | 0x20) || (!std::isalpha(a) && a != b))
            return false;
    }
    return true;
}

// Case-blind look-up for the lenient reader.
const json* FindMember(const json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    // The exact spelling wins. Otherwise members are tried in the tree's sorted key order: asked
    // for "score", {"Score":1,"SCORE":2} gives 2, since "SCORE" sorts first. The pointer leads
    // into `object` and is good only while that tree lives unchanged.
    if (auto it = object.find(name); it != object.end())
        return &*it;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameNameIgnoringCase(it.key(), name))
            return &*it;
    }
    return nullptr;
}

// Gives zero for an absent member or one that is not a number. For an int, 3000000000 fails the
// range check and gives 0 as well, while 2.5 is cut to 2.
template <typename T>
T LenientNumber(const json& object, std::string_view name) {
    const json* value = FindMember(object, name);
    if (value == nullptr || !value->is_number())
        return T{};
    double number = value->get<double>();
    if constexpr (std::is_integral_v<T>) {
        if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<T>::min()) ||
            number > static_cast<double>(std::numeric_limits<T>::max()))
            return T{};
        // Integers are read again as 64-bit, because a double holds every whole number only up to
        // 2^53: an id of 9007199254740993 would come out as 9007199254740992.
        if (value->is_number_integer())
            return static_cast<T>(value->get<std::int64_t>());
    }
    return static_cast<T>(number);
}

std::string LenientString(const json& object, std::string_view name) {
    const json* value = FindMember(object, name);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string{};
}

}  // namespace

std::string JsonForms::WritePost(const LeaderboardPost& post) {
    std::string out = "{";
    auto optionalText = [](const std::optional<std::string>& text) {
        return text ? Quoted(*text) : std::string("null");
    };
    AppendMember(out, "playerName", optionalText(post.playerName));
    AppendMember(out, "socialPlatformUserId", optionalText(post.socialPlatformUserId));
    AppendMember(out, "socialPlatformId", std::to_string(post.socialPlatformId));
    AppendMember(out, "gameModeId", std::to_string(post.gameModeId));
    AppendMember(out, "stageNumber", std::to_string(post.stageNumber));
    AppendMember(out, "stars", std::to_string(post.stars));
    AppendMember(out, "score", std::to_string(post.score));
    // A time that is not finite goes out as null, which ReadPost refuses as not being a number.
    AppendMember(out, "time", std::isfinite(post.time) ? NumberText::RoundTrip(post.time) : "null");
    AppendMember(out, "hash", Quoted(post.hash));
    out += '}';
    return out;
}

// Goes on through the members after one fails, so `errors` names the problems of all of them at
// once. The post is built in a local and handed over only when the list stayed empty, so a caller
// gets either a complete post or reasons, not both.
PostReading JsonForms::ReadPost(std::string_view body) {
    PostReading reading;
    // The `false` turns a syntax error into a discarded value instead of an exception.
    json root = json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        reading.errors.push_back("body is not valid JSON (UTF-8 text expected)");
        return reading;
    }
    if (!root.is_object()) {
        reading.errors.push_back("body must be a JSON object");
        return reading;
    }
    LeaderboardPost post;
    auto& errors = reading.errors;
    auto integer = [&](const char* name, int& field) {
        auto it = root.find(name);
        if (it == root.end()) {
            errors.push_back(std::string(name) + " is missing");
            return;
        }
        auto value = StrictInt(*it);
        if (!value) {
            errors.push_back(std::string(name) + " must be a JSON integer within 32 bits");
            return;
        }
        field = *value;
    };
    auto text = [&](const char* name, std::optional<std::string>& field, bool nullable) {
        auto it = root.find(name);
        if (it == root.end()) {
            errors.push_back(std::string(name) + " is missing");
            return;
        }
        // An accepted null leaves the optional without a value and adds no error, which keeps it
        // apart from an empty string.
        if (it->is_null() && nullable)
            return;
        if (!it->is_string()) {
            errors.push_back(std::string(name) + " must be a string");
            return;
        }
        field = it->get<std::string>();
    };
    text("playerName", post.playerName, true);
    text("socialPlatformUserId", post.socialPlatformUserId, false);
    integer("socialPlatformId", post.socialPlatformId);
    integer("gameModeId", post.gameModeId);
    integer("stageNumber", post.stageNumber);
    integer("stars", post.stars);
    integer("score", post.score);
    if (auto it = root.find("time"); it == root.end()) {
        errors.push_back("time is missing");
    } else if (!it->is_number() || !std::isfinite(it->get<double>())) {
        errors.push_back("time must be a finite JSON number");
    } else {
        post.time = it->get<double>();
    }
    // Read into an optional because `text` fills one, while post.hash is a plain string. The
    // fallback reaches no caller: a hash that could not be read has already put an entry into
    // `errors`.
    std::optional<std::string> hash;
    text("hash", hash, false);
    post.hash = hash.value_or("");
    if (errors.empty())
        reading.post = std::move(post);
    return reading;
}

namespace {

// JSON string escaping for text that is already valid UTF-8 (the service checks names on the way in);
// anything else is written through nlohmann, which replaces what is not UTF-8.
void AppendString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        } else {
            out += c;
        }
    }
    out += '"';
}

// For integers: a 64-bit one takes at most 20 characters, so the buffer is large enough. Doubles
// go to the plain overload below, which wins over a template on an equal match.
template <typename T>
void AppendNumber(std::string& out, T value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

void AppendNumber(std::string& out, double value) {
    out += NumberText::Shortest(value);
}

}  // namespace

// Written by hand: a full board is the service's most frequent answer, and a JSON tree of it costs
// hundreds of allocations per fetch.
std::string JsonForms::WriteBoard(const Board& board) {
    std::string out;
    // Only an estimate to save reallocations; longer names simply let the string grow.
    out.reserve(64 + board.items.size() * 120);
    out += "{\"stageNumber\":";
    AppendNumber(out, board.stageNumber);
    out += ",\"leaderboardItems\":[";
    bool first = true;
    for (const BoardEntry& entry : board.items) {
        if (!first)
            out += ',';
        first = false;
        out += "{\"rankingPosition\":";
        AppendNumber(out, entry.rankingPosition);
        out += ",\"player\":{\"id\":";
        AppendNumber(out, entry.playerId);
        out += ",\"name\":";
        // Tests whether the optional holds a value, not whether the count is above zero, so an
        // empty name takes the direct path too.
        if (Utf8::CountCodePoints(entry.playerName))
            AppendString(out, entry.playerName);
        else
            out += Quoted(entry.playerName);
        out += "},\"stars\":";
        AppendNumber(out, entry.stars);
        out += ",\"score\":";
        AppendNumber(out, entry.score);
        out += ",\"time\":";
        // Shortest text that reads back to the same double; JSON has no infinities.
        if (std::isfinite(entry.time))
            AppendNumber(out, entry.time);
        else
            out += "null";
        out += '}';
    }
    out += "]}";
    return out;
}

namespace {

// The board's items past the rows a board holds are dropped while parsing, so a hostile answer of a
// million items never becomes a million JSON values.
json ParseBoard(std::string_view body) {
    // A text nested too deep is reported as the same discarded value that a syntax error gives, so
    // ReadBoard needs a single test for both.
    if (!JsonDepth::Within(body))
        return json(json::value_t::discarded);
    bool inItems = false;
    std::size_t items = 0;
    // `depth` counts the containers already open: the root's keys come at 1 and the elements of an
    // array under such a key at 2, so a player's id further down is not counted. `inItems` is set
    // anew at each root key, which leaves the elements of other arrays out of the count. Element
    // 100 is kept and element 101 dropped.
    auto keep = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 1 && event == json::parse_event_t::key)
            inItems = parsed.is_string() &&
                      SameNameIgnoringCase(parsed.get_ref<const std::string&>(), "leaderboardItems");
        if (depth == 2 && inItems &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start ||
             event == json::parse_event_t::value))
            return ++items <= Board::MAX_ROWS;
        return true;
    };
    return json::parse(body, keep, false);
}

}  // namespace

Board JsonForms::ReadBoard(std::string_view body) {
    Board board;
    json root = ParseBoard(body);
    if (root.is_discarded() || !root.is_object())
        return board;
    board.stageNumber = LenientNumber<int>(root, "stageNumber");
    const json* items = FindMember(root, "leaderboardItems");
    if (items == nullptr || !items->is_array())
        return board;
    for (const json& item : *items) {
        // A skipped element has still counted towards the limit while parsing: 100 elements with 3
        // nulls among them give 97 rows, whatever follows them.
        if (!item.is_object())
            continue;
        BoardEntry entry;
        entry.rankingPosition = LenientNumber<int>(item, "rankingPosition");
        if (const json* player = FindMember(item, "player"); player != nullptr && player->is_object()) {
            entry.playerId = LenientNumber<std::int64_t>(*player, "id");
            entry.playerName = LenientString(*player, "name");
        }
        entry.stars = LenientNumber<int>(item, "stars");
        entry.score = LenientNumber<int>(item, "score");
        entry.time = LenientNumber<double>(item, "time");
        board.items.push_back(std::move(entry));
        if (board.items.size() == Board::MAX_ROWS)
            break;
    }
    return board;
}

std::string JsonForms::WriteErrors(const std::vector<std::string>& errors) {
    // nlohmann reads the inner braces, a string followed by a value, as one object member, so a
    // list holding "a" gives {"erros":["a"]}.
    return json{{"erros", errors}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> JsonForms::ReadErrors(std::string_view body) {
    std::vector<std::string> errors;
    // A list nested past any meaning would only overflow the stack when its elements are written out.
    if (body.empty() || !JsonDepth::Within(body))
        return errors;
    json root = json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return errors;
    // Exact look-up, unlike the board's members: "Erros" is not found.
    auto it = root.find("erros");
    if (it == root.end() || !it->is_array())
        return errors;
    // An element that is not a string is kept as its JSON text, so the number 5 is returned as
    // "5".
    for (const json& element : *it)
        errors.push_back(element.is_string() ? element.get<std::string>()
                                             : element.dump(-1, ' ', false, json::error_handler_t::replace));
    return errors;
}

}  // namespace protocol
