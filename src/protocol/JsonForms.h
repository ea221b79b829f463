#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/LeaderboardPost.h"

namespace protocol {

struct BoardEntry {
    int rankingPosition = 0;
    std::int64_t playerId = 0;
    std::string playerName;
    int stars = 0;
    int score = 0;
    double time = 0.0;
};

struct Board {
    // What a board shows; a longer answer is cut to these first rows.
    static constexpr std::size_t MAX_ROWS = 100;

    int stageNumber = 0;
    std::vector<BoardEntry> items;
};

// What the service makes of a posted body: the post, or the reasons it cannot be one.
struct PostReading {
    std::optional<LeaderboardPost> post;
    std::vector<std::string> errors;
};

// The JSON texts on the wire. The game writes posts and reads boards leniently; the service reads posts
// strictly and writes boards.
class JsonForms {
public:
    // Compact, members in their fixed order, UTF-8 unescaped, `time` in round-trip form.
    static std::string WritePost(const LeaderboardPost& post);
    // Every member must be present with its exact JSON type: integers as JSON integers within 32 bits (no
    // true, 2.5 or "2"), strings as strings (the player name may be null), time a finite number.
    static PostReading ReadPost(std::string_view body);

    static std::string WriteBoard(const Board& board);
    // Member names without regard to case, unknown members ignored, absent or mistyped ones left at zero;
    // a body that is not a JSON object, or nests too deep, gives an empty board. At most MAX_ROWS items.
    static Board ReadBoard(std::string_view body);

    // {"erros":[...]}: the error list both sides read.
    static std::string WriteErrors(const std::vector<std::string>& errors);
    // The texts of an "erros" array; nothing for any other body (one nested too deep included).
    static std::vector<std::string> ReadErrors(std::string_view body);
};

}  // namespace protocol
