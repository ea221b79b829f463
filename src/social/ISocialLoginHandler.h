#pragma once

#include "engine/WeakObserver.h"

// The receiver of one sign-in attempt.
// Held weakly by the service that answers it later.
class ISocialLoginHandler : public engine::ObserverLife {
public:
    virtual ~ISocialLoginHandler() = default;
    virtual void OnSocialLoginComplete() = 0;
    virtual void OnSocialLoginFail() = 0;
};
