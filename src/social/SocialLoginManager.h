#pragma once

#include <vector>

#include "social/ISocialLoginHandler.h"
#include "social/ISocialLoginObserver.h"

// Runs the start-up sign-in and tells its observers, in registration order, how it went.
class SocialLoginManager final : public ISocialLoginHandler {
public:
    static SocialLoginManager& GetInstance();

    // Once each; a second registration of the same observer changes nothing.
    void RegisterObserver(ISocialLoginObserver* observer);
    void RemoveObserver(ISocialLoginObserver* observer);
    void LoginAsync();

    void OnSocialLoginComplete() override;
    void OnSocialLoginFail() override;

    // Back to no observers; the test harness's reset between tests.
    static void Reset();

private:
    SocialLoginManager() = default;
    void OnSocialLoginUnavailable();
    bool IsRegistered(const ISocialLoginObserver* observer) const;
    // Observers may unregister (or register others) while being told; those removed on the way are
    // skipped, those added wait for the next notification.
    void Notify(void (ISocialLoginObserver::*notification)());

    std::vector<engine::WeakObserver<ISocialLoginObserver>> observers;
};
