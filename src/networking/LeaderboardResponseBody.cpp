/*
 * Converts the protocol's board into the game's own items, then ranks them by position. FromJson
 * keeps the received ranks; they are replaced only when Init is called.
 */
#include "networking/LeaderboardResponseBody.h"

#include <limits>

#include "protocol/JsonForms.h"

LeaderboardResponseBody LeaderboardResponseBody::FromJson(std::string_view text) {
    protocol::Board board = protocol::JsonForms::ReadBoard(text);
    LeaderboardResponseBody body;
    body.stageNumber = board.stageNumber;
    body.leaderboardItems.reserve(board.items.size());
    // Entries keep their received order, which Init relies on. The range test precedes the cast,
    // so an oversized id becomes 0 instead of a truncated number.
    for (const protocol::BoardEntry& entry : board.items) {
        // An id past 32 bits cannot be one of ours; it reads as none.
        int id = entry.playerId >= std::numeric_limits<int>::min() &&
                         entry.playerId <= std::numeric_limits<int>::max()
                     ? static_cast<int>(entry.playerId)
                     : 0;
        body.leaderboardItems.emplace_back(entry.rankingPosition, LeaderboardPlayer(id, entry.playerName),
                                           entry.stars, entry.score, entry.time);
    }
    return body;
}

// The third entry, index 2, gets rank 3 even if it arrived with 7.
void LeaderboardResponseBody::Init() {
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i)
        leaderboardItems[i].SetRankingPosition(static_cast<int>(i) + 1);
}
