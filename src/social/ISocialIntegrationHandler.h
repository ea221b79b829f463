#pragma once

#include <optional>
#include <string>

#include "common/SocialPlatform.h"
#include "social/ISocialLoginHandler.h"
#include "social/ProfilePicture.h"

// One platform's game service, as the sign-in sees it.
class ISocialIntegrationHandler {
public:
    virtual ~ISocialIntegrationHandler() = default;
    virtual SocialPlatform GetSocialPlatform() const = 0;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    // The outcome goes to `handler`, which must outlive the attempt.
    virtual void Login(ISocialLoginHandler* handler) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<std::string> GetPlayerId() const = 0;
    virtual std::optional<std::string> GetPlayerName() const = 0;
    // Null when the platform has no picture.
    virtual const ProfilePicture* GetProfilePicture() const = 0;
};
