#pragma once

#include <memory>
#include <string>

#include "services/IReviewHandler.h"

// The review flow of the platform stand-in. A desktop has none, so every request fails at once and the
// game's own rating popup takes over; its rate button opens the store page.
class DesktopReviewHandler : public IReviewHandler {
public:
    static constexpr const char* StoreUrl = "market://details?id=";

    void RequestReview(IReviewObserver* observer, bool fallbackEnabled) override;
    void RequestReviewFallback() override;
    bool IsFallbackEnabled() const override { return fallbackEnabled; }

    static std::string GetStoreUrl();

private:
    // The platform may answer frames later; an answer for a handler that is gone is dropped.
    std::shared_ptr<DesktopReviewHandler*> self = std::make_shared<DesktopReviewHandler*>(this);
    engine::WeakObserver<IReviewObserver> observer;
    bool fallbackEnabled = false;
};
