#pragma once

#include "engine/WeakObserver.h"

// Held weakly by the service that answers it later.
class ICloudServicesObserver : public engine::ObserverLife {
public:
    virtual ~ICloudServicesObserver() = default;
    virtual void OnCloudServicesInitializationComplete(bool success) = 0;
};
