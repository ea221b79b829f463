/*
 * Starts a sign-in and passes its outcome to the registered observers. LoginAsync either reports
 * at once or hands this object to the platform as the login handler, whose answer comes back
 * through the OnSocialLogin callbacks. Either way the outcome goes through Notify, which works on
 * the one shared observer list.
 */
#include "social/SocialLoginManager.h"

#include <algorithm>

#include "social/SocialManager.h"

SocialLoginManager& SocialLoginManager::GetInstance() {
    static SocialLoginManager instance;
    return instance;
}

void SocialLoginManager::Reset() {
    GetInstance().observers.clear();
}

bool SocialLoginManager::IsRegistered(const ISocialLoginObserver* observer) const {
    return std::any_of(observers.begin(), observers.end(),
                       [observer](const auto& o) { return o.Is(observer); });
}

void SocialLoginManager::RegisterObserver(ISocialLoginObserver* observer) {
    // Those gone without saying so leave their places first.
    std::erase_if(observers, [](const auto& o) { return !o; });
    if (observer != nullptr && !IsRegistered(observer))
        observers.emplace_back(observer);
}

void SocialLoginManager::RemoveObserver(ISocialLoginObserver* observer) {
    std::erase_if(observers, [observer](const auto& o) { return !o || o.Is(observer); });
}

// A player already signed in is reported within this call, so observers must register before it.
// Init may leave the manager uninitialized, hence the second check; that case falls through to
// unavailable.
void SocialLoginManager::LoginAsync() {
    if (SocialManager::IsSupported()) {
        if (!SocialManager::IsInitialized())
            SocialManager::Init();
        if (SocialManager::IsInitialized()) {
            if (SocialManager::IsLoggedIn()) {
                OnSocialLoginComplete();
                return;
            }
            SocialManager::Login(this);
            return;
        }
    }
    OnSocialLoginUnavailable();
}

void SocialLoginManager::OnSocialLoginComplete() {
    Notify(&ISocialLoginObserver::OnSocialLoginComplete);
}

void SocialLoginManager::OnSocialLoginFail() {
    Notify(&ISocialLoginObserver::OnSocialLoginFail);
}

void SocialLoginManager::OnSocialLoginUnavailable() {
    Notify(&ISocialLoginObserver::OnSocialLoginUnavailable);
}

void SocialLoginManager::Notify(void (ISocialLoginObserver::*notification)()) {
    // Walking a copy keeps the loop valid when a callback changes the list. With A, B and C
    // registered and A removing B, B fails IsRegistered and C is still told.
    const auto snapshot = observers;
    for (const auto& entry : snapshot) {
        // Gone, or unregistered by an earlier observer's notification: not told.
        ISocialLoginObserver* observer = entry.Get();
        if (observer != nullptr && IsRegistered(observer))
            (observer->*notification)();
    }
}
