/*
 * Passes the local user's sign-in answer on to the handler given to the latest Login.
 */
#include "social/GameCenterHandler.h"

void GameCenterHandler::Login(ISocialLoginHandler* handler) {
    loginHandler = handler;
    localUser.Authenticate([this](IPlatformGameService::SignInStatus status) {
        ISocialLoginHandler* receiver = loginHandler.Get();
        if (receiver == nullptr)
            return;
        // Cleared before the call, so a Login made from inside it keeps its receiver.
        loginHandler.Reset();
        if (status == IPlatformGameService::SignInStatus::Success)
            receiver->OnSocialLoginComplete();
        else
            receiver->OnSocialLoginFail();
    });
}
