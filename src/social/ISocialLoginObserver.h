#pragma once

// A party interested in the start-up sign-in.
class ISocialLoginObserver {
public:
    virtual ~ISocialLoginObserver() = default;
    virtual void OnSocialLoginComplete() = 0;
    virtual void OnSocialLoginFail() = 0;
    virtual void OnSocialLoginUnavailable() = 0;
};
