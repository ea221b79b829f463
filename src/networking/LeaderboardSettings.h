#pragma once

#include <optional>
#include <string>

#include "protocol/HashText.h"

// Where the leaderboard service is and the secrets it shares with the game. They come from the
// configuration (the "leaderboard" object of config.json, or SORABI_LEADERBOARD_<NAME> in the
// environment), never from the source, and never go into a log.
struct LeaderboardSettings {
    std::string baseUri;
    std::string apiKey;
    std::string apiSecret;
    protocol::HashText::FixedTexts hashTexts;

    // Nothing when a setting is missing or malformed; `problem` then names the first one, as it is set.
    static std::optional<LeaderboardSettings> FromConfiguration(std::string& problem);
    // "BASE_URI" -> "leaderboard.BASE_URI (SORABI_LEADERBOARD_BASE_URI)".
    static std::string DescribeSetting(const std::string& name);
};
