/*
 * Turns leaderboard requests into HTTP-style answers: a status and a JSON body. Reads and posts
 * check the credentials first, then the input, and reach the store only when both pass; the config
 * answer needs no credentials. A board can be fetched in two ways, a quick one that gives up when
 * no finished JSON is at hand and a full one that queries the store and explains bad input.
 */
#include "server/LeaderboardApi.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "protocol/Digest.h"
#include "protocol/HashText.h"
#include "protocol/JsonForms.h"
#include "protocol/Utf8.h"

namespace server {

namespace {

// Digits only: no sign, no spaces, no leading "+", no hexadecimal.
std::optional<int> StrictDecimal(const std::string& text) {
    // Ten digits are enough for the largest int, 2147483647, and any ten digits fit a long long,
    // so 2147483648 parses and is then refused by the comparison below. Leading zeros pass: "007"
    // gives 7.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    // from_chars would accept a minus sign, so the characters are checked beforehand.
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

bool IsPlatform(int id) {
    // Google Play Games, Game Center, the desktop.
    return id == 1 || id == 2 || id == 3;
}

// Gathers every problem instead of stopping at the first, so a client can mend them all in one go.
// Needs a post whose socialPlatformUserId is set.
std::vector<std::string> RangeErrors(const protocol::LeaderboardPost& post) {
    std::vector<std::string> errors;
    // A missing name counts as an empty one, which is allowed. The name's limit counts code points
    // while the user id's counts bytes, so 64 three-byte characters (192 bytes) pass as a name but
    // not as an id.
    const std::string name = post.playerName.value_or("");
    auto characters = protocol::Utf8::CountCodePoints(name);
    if (!characters || protocol::Utf8::HasControlCharacters(name))
        errors.push_back("playerName must be UTF-8 text without control characters");
    else if (*characters > LeaderboardApi::MAX_NAME_CHARACTERS)
        errors.push_back("playerName must be at most 64 characters");
    const std::string& user = *post.socialPlatformUserId;
    if (user.empty() || user.size() > LeaderboardApi::MAX_USER_ID_BYTES ||
        !protocol::Utf8::CountCodePoints(user) || protocol::Utf8::HasControlCharacters(user))
        errors.push_back("socialPlatformUserId must be 1 to 128 bytes of UTF-8 text");
    if (!IsPlatform(post.socialPlatformId))
        errors.push_back("socialPlatformId must be 1, 2 or 3");
    if (post.gameModeId < 1 || post.gameModeId > 3)
        errors.push_back("gameModeId must be 1, 2 or 3");
    if (post.stageNumber < 1)
        errors.push_back("stageNumber must be at least 1");
    if (post.stars < 1 || post.stars > 3)
        errors.push_back("stars must be 1, 2 or 3");
    if (post.score < 0)
        errors.push_back("score must not be negative");
    // Infinity is above 0 and NaN compares false with everything, so the sign test alone would let
    // both through.
    if (!std::isfinite(post.time) || post.time <= 0.0)
        errors.push_back("time must be a finite number above 0");
    return errors;
}

ApiResponse Json(int status, std::string body) {
    return ApiResponse{status, std::move(body), false};
}

ApiResponse BoardAnswer(int stage, std::vector<protocol::BoardEntry> items) {
    protocol::Board board;
    board.stageNumber = stage;
    board.items = std::move(items);
    return Json(200, protocol::JsonForms::WriteBoard(board));
}

}  // namespace

LeaderboardApi::LeaderboardApi(const ServiceSettings& settings, LeaderboardStore& store)
    : settings(settings), store(store) {}

ApiResponse LeaderboardApi::Error(int status, const std::string& message) {
    return Json(status, protocol::JsonForms::WriteErrors({message}));
}

bool LeaderboardApi::IsAuthorized(const std::string* authorization) const {
    if (authorization == nullptr || !authorization->starts_with("Basic "))
        return false;
    // Skips the six characters of "Basic ", checked just above.
    auto decoded = protocol::Digest::Base64Decode(std::string_view(*authorization).substr(6));
    if (!decoded)
        return false;
    // The first colon splits the pair, so a secret may contain colons but a key may not: "a:b:c"
    // gives key "a" and secret "b:c".
    auto colon = decoded->find(':');
    if (colon == std::string::npos)
        return false;
    // Both views point into decoded, which has to outlive them.
    std::string_view key = std::string_view(*decoded).substr(0, colon);
    std::string_view secret = std::string_view(*decoded).substr(colon + 1);
    // Both halves are compared whatever the first gave, so timing tells nothing about which was wrong.
    bool keyMatches = protocol::Digest::ConstantTimeEquals(key, settings.apiKey);
    bool secretMatches = protocol::Digest::ConstantTimeEquals(secret, settings.apiSecret);
    return keyMatches && secretMatches;
}

ApiResponse LeaderboardApi::Status(const std::string* authorization) const {
    if (!IsAuthorized(authorization)) {
        ApiResponse response = Error(401, "credentials missing or wrong");
        // Set only on this answer, which is why the other methods return Status when the
        // credentials fail instead of building a 401 themselves.
        response.askForCredentials = true;
        return response;
    }
    return Json(200, "{\"status\":\"ok\"}");
}

ApiResponse LeaderboardApi::GetBoard(const std::string* authorization, const std::string* gameModeId,
                                     const std::string* stageNumber) const {
    // Status checks the same header again, fails the same way and gives the 401.
    if (!IsAuthorized(authorization))
        return Status(authorization);
    std::vector<std::string> errors;
    // Zero stands for "not a number" here: both must be at least 1.
    int mode = gameModeId ? StrictDecimal(*gameModeId).value_or(0) : 0;
    if (mode < 1 || mode > 3)
        errors.push_back("gameModeId must be 1, 2 or 3");
    // A missing, malformed or too large number becomes 0 and is refused by the same test as a real
    // 0.
    int stage = stageNumber ? StrictDecimal(*stageNumber).value_or(0) : 0;
    if (stage < 1)
        errors.push_back("stageNumber must be a whole number from 1 to 2147483647");
    if (!errors.empty())
        return Json(400, protocol::JsonForms::WriteErrors(errors));
    return BoardAnswer(stage, store.Top(mode, stage, BOARD_SIZE));
}

// The quick path: it runs no board query and never reports an error. An empty result covers bad
// credentials, bad numbers and a board not at hand alike, so the caller has to go on to GetBoard
// for the real answer.
std::optional<ApiResponse> LeaderboardApi::GetBoardAtHand(const std::string* authorization,
                                                          const std::string* gameModeId,
                                                          const std::string* stageNumber) const {
    if (!gameModeId || !stageNumber || !IsAuthorized(authorization))
        return std::nullopt;
    int mode = StrictDecimal(*gameModeId).value_or(0);
    int stage = StrictDecimal(*stageNumber).value_or(0);
    if (mode < 1 || mode > 3 || stage < 1)
        return std::nullopt;
    // Asks with the same BOARD_SIZE as GetBoard. BoardCache serves a kept board only for the limit
    // it was read with, so differing sizes would make each of these calls miss.
    auto json = store.BoardJsonAtHand(mode, stage, BOARD_SIZE);
    if (!json)
        return std::nullopt;
    return Json(200, *json);
}

// Checks run in a fixed order: credentials, size, JSON form, ranges, hash. The first stage that
// fails decides the answer, and nothing is stored before all have passed.
ApiResponse LeaderboardApi::Post(const std::string* authorization, std::string_view body) const {
    if (!IsAuthorized(authorization))
        return Status(authorization);
    // Comes before the parser, so an oversized body is never parsed.
    if (body.size() > MAX_BODY_BYTES)
        return Error(413, "body larger than 16 KiB");
    protocol::PostReading reading = protocol::JsonForms::ReadPost(body);
    if (!reading.post)
        return Json(400, protocol::JsonForms::WriteErrors(reading.errors));
    const protocol::LeaderboardPost& post = *reading.post;
    std::vector<std::string> errors = RangeErrors(post);
    if (!errors.empty())
        return Json(400, protocol::JsonForms::WriteErrors(errors));
    if (!protocol::HashText::Matches(settings.hashTexts, post))
        return Error(400, "hash does not match the result");

    SubmittedResult result;
    result.platform = post.socialPlatformId;
    result.platformUserId = *post.socialPlatformUserId;
    result.playerName = post.playerName.value_or("");
    result.gameMode = post.gameModeId;
    result.stage = post.stageNumber;
    result.stars = post.stars;
    result.score = post.score;
    result.time = post.time;
    // Success is answered only after Submit returns; an exception from the store passes to the
    // caller and no 200 is made.
    store.Submit(result);
    return Json(200, "{\"erros\":[]}");
}

ApiResponse LeaderboardApi::Config() const {
    // Compact output with non-ASCII text left unescaped. The replace handler swaps invalid UTF-8
    // for the replacement character, where the default one would throw.
    return Json(200, settings.remoteConfig.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace server
