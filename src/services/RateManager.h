#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/SceneSingleton.h"
#include "services/IReviewHandler.h"
#include "services/IReviewObserver.h"

// Decides when to ask the player for a rating: after enough finished stages, a few days after the first
// one, then at long intervals, and never again once the player went to the store page to rate.
class RateManager : public engine::SceneSingleton<RateManager>, public IReviewObserver {
public:
    static constexpr const char* RatePlayCountKey = "ratePlayCount";
    // Shared with the progress store, which writes it on the first finished stage too.
    static constexpr const char* FirstPlayDateKey = "firstPlayDate";
    static constexpr const char* AlreadyAskedForReviewKey = "alreadyAskedForReview";
    static constexpr const char* ReviewAskDateKey = "reviewAskDate";
    static constexpr const char* GameRatedKey = "gameRated";

    RateManager();

    // Designer values.
    std::string AppStoreAppId;
    int minPlaysUntilRateAsk = 10;
    int minPlaysUntilsMandatoryRateAsk = 20;
    int minDaysToFirstAsk = 3;
    int minDaysBetweenRateAsk = 8;

    bool IsReadyToRate() const;
    void IncreasePlayCountToRate();
    // The caller hears the outcome once; a newer request replaces it.
    void RequestReview(IReviewObserver* observer, bool fallbackEnabled);
    void RequestReviewFallback();

    void OnReviewComplete() override;
    void OnReviewFail() override;

    // Tests drive the flow with their own handler.
    void SetReviewHandler(std::unique_ptr<IReviewHandler> handler) { reviewHandler = std::move(handler); }

    // Whole days between two dates in ticks (100 ns since 0001-01-01), truncated.
    static std::int64_t WholeDaysBetween(std::int64_t fromTicks, std::int64_t toTicks);

private:
    void MarkAsAsked();

    std::unique_ptr<IReviewHandler> reviewHandler;
    engine::WeakObserver<IReviewObserver> observer;
};
