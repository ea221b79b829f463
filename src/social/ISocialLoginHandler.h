#pragma once

// The receiver of one sign-in attempt.
class ISocialLoginHandler {
public:
    virtual ~ISocialLoginHandler() = default;
    virtual void OnSocialLoginComplete() = 0;
    virtual void OnSocialLoginFail() = 0;
};
