#pragma once

#include <string>

#include "services/IReviewHandler.h"

// A desktop has no in-game review flow, so every request fails at once and the game's own rating popup
// takes over; its rate button opens the store page.
class DesktopReviewHandler : public IReviewHandler {
public:
    static constexpr const char* StoreUrl = "market://details?id=";

    void RequestReview(IReviewObserver* observer, bool fallbackEnabled) override;
    void RequestReviewFallback() override;
    bool IsFallbackEnabled() const override { return fallbackEnabled; }

    static std::string GetStoreUrl();

private:
    bool fallbackEnabled = false;
};
