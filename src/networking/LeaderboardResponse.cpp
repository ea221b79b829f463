/*
 * Decodes a leaderboard while it is being constructed, by way of Decorate and Init.
 */
#include "networking/LeaderboardResponse.h"

LeaderboardResponse::LeaderboardResponse(Com::BriskoGameStudio::Networking::Response::HTTPResponse response)
    : BaseHTTPResponseDecorator(std::move(response)) {
    Decorate();
}

void LeaderboardResponse::Init(const std::string& rawData) {
    // Parsing must come first, because renumbering works on the parsed list.
    leaderboardResponseBody = LeaderboardResponseBody::FromJson(rawData);
    leaderboardResponseBody.Init();
}
