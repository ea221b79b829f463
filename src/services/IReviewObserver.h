#pragma once

#include "engine/WeakObserver.h"

// Held weakly by the service that answers it later.
class IReviewObserver : public engine::ObserverLife {
public:
    virtual ~IReviewObserver() = default;
    virtual void OnReviewComplete() = 0;
    virtual void OnReviewFail() = 0;
};
