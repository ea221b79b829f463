/*
 * Gives typed access to a fetched leaderboard by combining the response wrapper with a decoded
 * body.
 */
#pragma once

#include <vector>

#include "networking/BaseHTTPResponseDecorator.h"
#include "networking/LeaderboardResponseBody.h"

// A leaderboard fetch's response, decoded (and its ranks renumbered) once constructed.
class LeaderboardResponse : public Com::BriskoGameStudio::Networking::Response::BaseHTTPResponseDecorator {
public:
    explicit LeaderboardResponse(Com::BriskoGameStudio::Networking::Response::HTTPResponse response);

    // The reference points into this object, so it must not outlive the response.
    const std::vector<LeaderboardItem>& GetLeaderboardsItems() const {
        return leaderboardResponseBody.GetLeaderboardItems();
    }
    int GetStageNumber() const { return leaderboardResponseBody.GetStageNumber(); }

protected:
    void Init(const std::string& rawData) override;

private:
    // Already constructed when the constructor's body runs Decorate, so Init can assign to it.
    LeaderboardResponseBody leaderboardResponseBody;
};
