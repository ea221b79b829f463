#pragma once

#include <string_view>
#include <vector>

#include "networking/LeaderboardItem.h"

// The body of a leaderboard fetch: the stage and its entries in the order received.
class LeaderboardResponseBody {
public:
    // Members by name without regard to case, unknown ones ignored, absent ones zero; a body that is not
    // a JSON object, or has no list, gives an empty list.
    static LeaderboardResponseBody FromJson(std::string_view text);

    // Ranks follow the list as received, whatever the service wrote into them.
    void Init();
    int GetStageNumber() const { return stageNumber; }
    const std::vector<LeaderboardItem>& GetLeaderboardItems() const { return leaderboardItems; }

private:
    int stageNumber = 0;
    std::vector<LeaderboardItem> leaderboardItems;
};
