#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "social/ISocialIntegrationHandler.h"

// The one platform handler of this build, behind static calls. Whether the player is signed in is always
// asked of the platform live.
class SocialManager {
public:
    using HandlerFactory = std::function<std::unique_ptr<ISocialIntegrationHandler>()>;

    // Creates this build's handler (the desktop one) and prepares it.
    static void Init();
    static bool IsSupported() { return true; }
    static bool IsInitialized();
    static void Login(ISocialLoginHandler* loginHandler);
    static bool IsLoggedIn();
    static std::optional<std::string> GetPlayerId();
    static std::optional<std::string> GetPlayerName();
    static const ProfilePicture* GetProfilePicture();
    static std::optional<ProfilePictureSprite> GetProfilePictureSprite();
    static SocialPlatform GetSocialPlatform();

    // Tests put a scripted platform in place of the desktop one; an empty factory restores it.
    static void SetHandlerFactory(HandlerFactory factory);
    // No handler, as before Init.
    static void Reset();
};
