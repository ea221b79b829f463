#pragma once

#include <filesystem>

#include "social/ISocialIntegrationHandler.h"

// Signs in as the local player of this computer: the display name from the configuration ("playerName")
// or the login account's full name, and a random id made once and kept in the data directory, so the
// leaderboard knows the same player from run to run.
class DesktopHandler final : public ISocialIntegrationHandler {
public:
    static constexpr const char* PLAYER_ID_FILE = "player-id";
    static constexpr std::size_t MAX_NAME_CHARACTERS = 64;

    SocialPlatform GetSocialPlatform() const override { return SocialPlatform::Desktop; }
    void Init() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    // Answers at once: a failure to keep the id (an unwritable data directory) is a failed sign-in.
    void Login(ISocialLoginHandler* handler) override;
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<std::string> GetPlayerId() const override;
    std::optional<std::string> GetPlayerName() const override;
    const ProfilePicture* GetProfilePicture() const override { return nullptr; }

    // The kept id, made when there is none; nothing when it can be neither read nor made.
    static std::optional<std::string> LoadOrCreatePlayerId(const std::filesystem::path& dataDir);
    // The configured name, else the account's full name (the first field of its GECOS entry), else the
    // login name; control characters dropped and cut to 64 characters.
    static std::string ResolvePlayerName();

private:
    bool initialized = false;
    bool loggedIn = false;
    std::string playerId;
    std::string playerName;
};
