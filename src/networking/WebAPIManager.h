#pragma once

#include <optional>
#include <string>

#include "common/GameMode.h"
#include "common/SocialPlatform.h"
#include "networking/HTTPRequester.h"
#include "networking/LeaderboardSettings.h"

// The client of the game's leaderboard service: posts finished time-attack results and fetches a stage's
// board. Without its settings it fetches nothing (the fail callback runs on the next frame), posts
// nothing, and says once in the log which setting is missing.
class WebAPIManager {
public:
    static constexpr int SMALL_TIMEOUT = 15;
    static constexpr int LARGE_TIMEOUT = 30;
    static constexpr const char* STATUS_ENDPOINT = "status";
    static constexpr const char* LEADERBOARD_ENDPOINT = "leaderboard";

    using CompleteCallback = Com::BriskoGameStudio::Networking::HTTPRequester::CompleteCallback;
    using FailCallback = Com::BriskoGameStudio::Networking::HTTPRequester::FailCallback;

    static void CheckConnectivity(CompleteCallback completeCallback);
    static void CheckConnectivity(CompleteCallback completeCallback, FailCallback failCallback);
    static void LoadLeaderboard(GameMode gameMode, int stageNumber, CompleteCallback completeCallback,
                                FailCallback failCallback);
    // Fire and forget: no callbacks; the transfer ends after LARGE_TIMEOUT however the service behaves.
    static void SendLeaderboardAsync(std::optional<std::string> playerName,
                                     std::optional<std::string> socialPlatformUserId,
                                     SocialPlatform socialPlatform, GameMode gameMode, int stageNumber,
                                     int stars, int score, double time);

    // The settings are read from the configuration on first use; tests set them or make it read again.
    static void SetSettings(std::optional<LeaderboardSettings> settings);
    static void ResetSettings();
    static bool IsConfigured();

private:
    static const LeaderboardSettings* GetSettings();
    static std::string GetAuthenticationHeaderValue(const LeaderboardSettings& settings);
    static char DecimalSeparator();
};
