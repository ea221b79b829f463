#pragma once

#include <functional>
#include <string>

#include "social/ProfilePicture.h"

// What a phone's game service (Google Play Games, or the engine's local user backed by Game Center)
// offers the sign-in handlers. A desktop build has none; tests script one.
class IPlatformGameService {
public:
    // Google Play Games sign-in statuses.
    enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

    virtual ~IPlatformGameService() = default;
    // Makes this service the one the engine's local-user queries ask.
    virtual void Activate() = 0;
    virtual bool Exists() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> answer) = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual const ProfilePicture* GetUserImage() const = 0;
};
