#pragma once

#include "game/SystemInitializationHandler.h"
#include "social/ISocialLoginObserver.h"

// Signs the player in to the platform game service; done when the sign-in answers either way.
class SocialInitializationHandler : public SystemInitializationHandler, public ISocialLoginObserver {
public:
    using SystemInitializationHandler::SystemInitializationHandler;
    ~SocialInitializationHandler() override;

    engine::Routine Initialize() override;
    void OnSocialLoginComplete() override;
    void OnSocialLoginFail() override;
    void OnSocialLoginUnavailable() override;

private:
    void Finish(SystemInitializationStatus status);
};
