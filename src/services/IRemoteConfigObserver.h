#pragma once

#include "engine/WeakObserver.h"

// Held weakly by the service that answers it later.
class IRemoteConfigObserver : public engine::ObserverLife {
public:
    virtual ~IRemoteConfigObserver() = default;
    virtual void OnRemoteConfigLoadComplete(bool success) = 0;
};
