#pragma once

#include "social/IPlatformGameService.h"
#include "social/ISocialIntegrationHandler.h"

// Game Center through the engine's local user. It never reports itself initialized, so start-up sign-in
// on iOS ends as unavailable.
class GameCenterHandler final : public ISocialIntegrationHandler {
public:
    explicit GameCenterHandler(IPlatformGameService& localUser) : localUser(localUser) {}

    SocialPlatform GetSocialPlatform() const override { return SocialPlatform::GameCenter; }
    void Init() override {}
    bool IsInitialized() const override { return false; }
    void Login(ISocialLoginHandler* handler) override;
    bool IsLoggedIn() const override { return localUser.IsAuthenticated(); }
    std::optional<std::string> GetPlayerId() const override { return localUser.GetUserId(); }
    std::optional<std::string> GetPlayerName() const override { return localUser.GetUserName(); }
    const ProfilePicture* GetProfilePicture() const override { return localUser.GetUserImage(); }

private:
    IPlatformGameService& localUser;
    engine::WeakObserver<ISocialLoginHandler> loginHandler;
};
