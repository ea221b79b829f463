#pragma once

#include "services/IReviewObserver.h"

// Runs the platform's in-game review flow and opens the store page when asked to.
class IReviewHandler {
public:
    virtual ~IReviewHandler() = default;
    virtual void RequestReview(IReviewObserver* observer, bool fallbackEnabled) = 0;
    virtual void RequestReviewFallback() = 0;
    virtual bool IsFallbackEnabled() const = 0;
};
