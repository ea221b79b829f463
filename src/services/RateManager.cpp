/*
 * Decides from stored counts and dates whether to ask for a rating, and passes review requests to
 * a handler. RateManager puts itself between handler and caller: it records the ask when the
 * answer arrives, then forwards the answer. The stored keys tie it together, as what MarkAsAsked
 * writes is what IsReadyToRate later reads.
 */
#include "services/RateManager.h"

#include <charconv>
#include <optional>

#include "core/PlayerProgressManager.h"
#include "engine/PlayerPrefs.h"
#include "services/DesktopReviewHandler.h"

using engine::PlayerPrefs;

namespace {

// A tick is 100 ns: 86,400 seconds times 10,000,000 ticks.
constexpr std::int64_t TicksPerDay = 864'000'000'000LL;

// A stored date, or nothing when absent or unreadable.
std::optional<std::int64_t> ReadDate(const char* key) {
    if (!PlayerPrefs::HasKey(key))
        return std::nullopt;
    const std::string text = PlayerPrefs::GetString(key);
    std::int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number, so "12x" counts as unreadable, as do negative and
    // overflowing values.
    if (error != std::errc{} || end != text.data() + text.size() || ticks < 0)
        return std::nullopt;
    return ticks;
}

}  // namespace

RateManager::RateManager() : reviewHandler(std::make_unique<DesktopReviewHandler>()) {}

std::int64_t RateManager::WholeDaysBetween(std::int64_t fromTicks, std::int64_t toTicks) {
    // Integer division drops the part day: 2 days and 23 hours count as 2.
    return (toTicks - fromTicks) / TicksPerDay;
}

bool RateManager::IsReadyToRate() const {
    if (PlayerPrefs::HasKey(GameRatedKey))
        return false;
    const int plays = PlayerPrefs::GetInt(RatePlayCountKey, 0);
    if (plays < minPlaysUntilRateAsk)
        return false;
    const std::int64_t now = PlayerProgressManager::GetCurrentDateTicks();
    // After a first ask only the interval counts, so the mandatory play count below no longer
    // applies.
    if (PlayerPrefs::HasKey(AlreadyAskedForReviewKey)) {
        // No readable ask date counts as the earliest date there is: ready.
        const std::int64_t askedAt = ReadDate(ReviewAskDateKey).value_or(0);
        return WholeDaysBetween(askedAt, now) >= minDaysBetweenRateAsk;
    }
    // With the default values, 10 plays are enough from the third whole day on, while 20 plays
    // skip that wait.
    if (plays >= minPlaysUntilsMandatoryRateAsk)
        return true;
    // A missing first date counts as now, giving 0 days, so the default wait of 3 is not met.
    const std::int64_t firstPlay = ReadDate(FirstPlayDateKey).value_or(now);
    return WholeDaysBetween(firstPlay, now) >= minDaysToFirstAsk;
}

void RateManager::IncreasePlayCountToRate() {
    if (!PlayerPrefs::HasKey(FirstPlayDateKey))
        PlayerPrefs::SetString(FirstPlayDateKey,
                               std::to_string(PlayerProgressManager::GetCurrentDateTicks()));
    PlayerPrefs::SetInt(RatePlayCountKey, PlayerPrefs::GetInt(RatePlayCountKey, 0) + 1);
}

void RateManager::RequestReview(IReviewObserver* observer, bool fallbackEnabled) {
    // Stored before the handler runs, so an answer given during the call still finds its caller.
    this->observer = observer;
    reviewHandler->RequestReview(this, fallbackEnabled);
}

void RateManager::RequestReviewFallback() {
    PlayerPrefs::SetInt(GameRatedKey, 1);
    reviewHandler->RequestReviewFallback();
}

void RateManager::OnReviewComplete() {
    MarkAsAsked();
    IReviewObserver* caller = observer.Get();
    // Cleared before the call, so a new request made from inside the callback keeps its own
    // observer.
    observer.Reset();
    if (caller)
        caller->OnReviewComplete();
}

void RateManager::OnReviewFail() {
    // Without the fallback a failure is not recorded as an ask, so the interval does not restart.
    if (reviewHandler->IsFallbackEnabled())
        MarkAsAsked();
    IReviewObserver* caller = observer.Get();
    observer.Reset();
    if (caller)
        caller->OnReviewFail();
}

void RateManager::MarkAsAsked() {
    if (!PlayerPrefs::HasKey(AlreadyAskedForReviewKey))
        PlayerPrefs::SetInt(AlreadyAskedForReviewKey, 1);
    PlayerPrefs::SetString(ReviewAskDateKey, std::to_string(PlayerProgressManager::GetCurrentDateTicks()));
}
