/*
 * Drives the sign-in through SocialManager and fans the outcome out to the registered observers.
 * LoginAsync prepares the platform when needed, then either reports at once or passes itself as
 * the login handler, so the result comes back through OnSocialLoginComplete or OnSocialLoginFail.
 * All three outcomes end in Notify.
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

void SocialLoginManager::RegisterObserver(ISocialLoginObserver* observer) {
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void SocialLoginManager::RemoveObserver(ISocialLoginObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void SocialLoginManager::LoginAsync() {
    if (SocialManager::IsSupported()) {
        if (!SocialManager::IsInitialized())
            SocialManager::Init();
        if (SocialManager::IsInitialized()) {
            // A player already signed in is reported straight away, so observers can be called
            // before LoginAsync returns.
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
    const std::vector<ISocialLoginObserver*> snapshot = observers;
    for (ISocialLoginObserver* observer : snapshot) {
        // The copied pointer may belong to an observer that an earlier callback removed and
        // destroyed, so it is looked up in the live list before it is called.
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            (observer->*notification)();
    }
}
