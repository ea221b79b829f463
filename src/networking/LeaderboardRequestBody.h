#pragma once

#include <optional>
#include <string>
#include <utility>

#include "protocol/LeaderboardPost.h"

// The body of a posted result; written as JSON member for member, in this order.
class LeaderboardRequestBody {
public:
    explicit LeaderboardRequestBody(protocol::LeaderboardPost post) : post(std::move(post)) {}

    const std::optional<std::string>& GetPlayerName() const { return post.playerName; }
    const std::optional<std::string>& GetSocialPlatformUserId() const { return post.socialPlatformUserId; }
    int GetSocialPlatformId() const { return post.socialPlatformId; }
    int GetGameModeId() const { return post.gameModeId; }
    int GetStageNumber() const { return post.stageNumber; }
    int GetStars() const { return post.stars; }
    int GetScore() const { return post.score; }
    double GetTime() const { return post.time; }
    const std::string& GetHash() const { return post.hash; }

    // Compact JSON, UTF-8 unescaped, the time in round-trip form.
    std::string ToJson() const;

private:
    protocol::LeaderboardPost post;
};
