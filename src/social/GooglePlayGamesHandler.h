/*
 * Adapts a platform game service to the sign-in interface: state, id, name and picture are read
 * from the service at each call, and only the pending receiver and the initialized flag are kept
 * here.
 */
#pragma once

#include "social/IPlatformGameService.h"
#include "social/ISocialIntegrationHandler.h"

class GooglePlayGamesHandler final : public ISocialIntegrationHandler {
public:
    explicit GooglePlayGamesHandler(IPlatformGameService& playGames) : playGames(playGames) {}

    SocialPlatform GetSocialPlatform() const override { return SocialPlatform::GooglePlayGames; }
    void Init() override;
    bool IsInitialized() const override { return initialized; }
    void Login(ISocialLoginHandler* handler) override;
    bool IsLoggedIn() const override;
    /* The service returns a plain string, so this optional holds a value even when signed out; ask
       IsLoggedIn first. */
    std::optional<std::string> GetPlayerId() const override { return playGames.GetUserId(); }
    std::optional<std::string> GetPlayerName() const override { return playGames.GetUserName(); }
    const ProfilePicture* GetProfilePicture() const override { return playGames.GetUserImage(); }

private:
    void OnSignInStatus(IPlatformGameService::SignInStatus status);

    /* Referenced, not owned: it must outlive this object. */
    IPlatformGameService& playGames;
    engine::WeakObserver<ISocialLoginHandler> loginHandler;
    bool initialized = false;
};
