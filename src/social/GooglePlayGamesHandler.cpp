/*
 * Activates the game service and turns its sign-in status into one call on the handler kept by
 * Login.
 */
#include "social/GooglePlayGamesHandler.h"

void GooglePlayGamesHandler::Init() {
    playGames.Activate();
    initialized = true;
}

bool GooglePlayGamesHandler::IsLoggedIn() const {
    // The service is asked about authentication only when it exists.
    return playGames.Exists() && playGames.IsAuthenticated();
}

void GooglePlayGamesHandler::Login(ISocialLoginHandler* handler) {
    loginHandler = handler;
    playGames.Authenticate([this](IPlatformGameService::SignInStatus status) { OnSignInStatus(status); });
}

void GooglePlayGamesHandler::OnSignInStatus(IPlatformGameService::SignInStatus status) {
    // Only the pending attempt hears an answer; later answers find no receiver and are dropped.
    ISocialLoginHandler* handler = loginHandler.Get();
    if (handler == nullptr)
        return;
    // Cleared first, so a new Login started by the handler is not wiped afterwards.
    loginHandler.Reset();
    // Canceled and InternalError both end as a failed login.
    if (status == IPlatformGameService::SignInStatus::Success)
        handler->OnSocialLoginComplete();
    else
        handler->OnSocialLoginFail();
}
