/*
 * Login remembers the receiver, and the first answer from the local user goes to it; further
 * answers are dropped.
 */
#include "social/GameCenterHandler.h"

void GameCenterHandler::Login(ISocialLoginHandler* handler) {
    loginHandler = handler;
    localUser.Authenticate([this](IPlatformGameService::SignInStatus status) {
        ISocialLoginHandler* receiver = loginHandler;
        if (receiver == nullptr)
            return;
        // Cleared before the call, so the receiver may start another Login from inside it.
        loginHandler = nullptr;
        if (status == IPlatformGameService::SignInStatus::Success)
            receiver->OnSocialLoginComplete();
        else
            receiver->OnSocialLoginFail();
    });
}
