#pragma once

#include "engine/WeakObserver.h"

// A party interested in the start-up sign-in.
// Held weakly by the service that answers it later.
class ISocialLoginObserver : public engine::ObserverLife {
public:
    virtual ~ISocialLoginObserver() = default;
    virtual void OnSocialLoginComplete() = 0;
    virtual void OnSocialLoginFail() = 0;
    virtual void OnSocialLoginUnavailable() = 0;
};
