#pragma once

#include <optional>
#include <string>

namespace protocol {

// One posted result, member for member as it travels.
struct LeaderboardPost {
    std::optional<std::string> playerName;
    std::optional<std::string> socialPlatformUserId;
    int socialPlatformId = 0;
    int gameModeId = 0;
    int stageNumber = 0;
    int stars = 0;
    int score = 0;
    double time = 0.0;
    std::string hash;
};

}  // namespace protocol
