#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The game service a player signed in with; its value is the platform number the leaderboard stores.
// Desktop is the local player of a computer without a phone platform.
enum class SocialPlatform : std::int32_t { Unknown = -1, GooglePlayGames = 1, GameCenter = 2, Desktop = 3 };

class SocialPlatformExtension {
public:
    static int GetId(SocialPlatform platform) { return static_cast<int>(platform); }
    // Nothing for a value without a name of its own (Unknown included).
    static std::optional<std::string> GetName(SocialPlatform platform);
};
