#pragma once

#include <optional>
#include <string>

// The body of a posted result; written as JSON member for member, in this order.
class LeaderboardRequestBody {
public:
    LeaderboardRequestBody(std::optional<std::string> playerName,
                           std::optional<std::string> socialPlatformUserId, int socialPlatformId,
                           int gameModeId, int stageNumber, int stars, int score, double time,
                           std::string hash)
        : playerName(std::move(playerName)),
          socialPlatformUserId(std::move(socialPlatformUserId)),
          socialPlatformId(socialPlatformId),
          gameModeId(gameModeId),
          stageNumber(stageNumber),
          stars(stars),
          score(score),
          time(time),
          hash(std::move(hash)) {}

    const std::optional<std::string>& GetPlayerName() const { return playerName; }
    const std::optional<std::string>& GetSocialPlatformUserId() const { return socialPlatformUserId; }
    int GetSocialPlatformId() const { return socialPlatformId; }
    int GetGameModeId() const { return gameModeId; }
    int GetStageNumber() const { return stageNumber; }
    int GetStars() const { return stars; }
    int GetScore() const { return score; }
    double GetTime() const { return time; }
    const std::string& GetHash() const { return hash; }

    // Compact JSON, UTF-8 unescaped, the time in round-trip form.
    std::string ToJson() const;

private:
    std::optional<std::string> playerName;
    std::optional<std::string> socialPlatformUserId;
    int socialPlatformId;
    int gameModeId;
    int stageNumber;
    int stars;
    int score;
    double time;
    std::string hash;
};
