/*
 * Checks when the game may ask the player for a rating and what it records about having asked. The
 * rules work on a few PlayerPrefs keys: a play count, the first play date, an asked mark with its
 * date, and a rated mark. Tests write those keys directly, call the RateManager and look at its
 * answer or at the keys it left. A Caller counts the review results, and a delayed review service
 * stands in for a platform that answers a frame later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "core/PlayerProgressManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "platform/ReviewService.h"
#include "services/RateManager.h"

namespace {

using engine::PlayerPrefs;

// Ticks of 100 nanoseconds: 3600 seconds times 10,000,000.
constexpr std::int64_t TicksPerHour = 36'000'000'000LL;

// Gives the date as stored, a tick count in text form. Fractions of an hour count: 24.0 * 2.9 is
// 69.6 hours, or 2,505,600,000,000 ticks before now.
std::string HoursAgo(double hours) {
    return std::to_string(PlayerProgressManager::GetCurrentDateTicks() -
                          static_cast<std::int64_t>(hours * TicksPerHour));
}

// Counts instead of flags, so a result that is delivered twice shows up.
struct Caller : IReviewObserver {
    int completed = 0;
    int failed = 0;
    void OnReviewComplete() override { ++completed; }
    void OnReviewFail() override { ++failed; }
};

class RateManagerTest : public sorabi::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        rateManager = &engine::GameObject::Create("RateManager").AddComponent<RateManager>();
    }
    RateManager* rateManager = nullptr;
};

// The cases pin the limits from both sides. Below 10 plays the answer is no; from 10 to 19 plays 3
// whole days must have passed since the first play, so 2.9 days count as 2; at 20 plays the wait
// falls away. After an ask, 8 whole days must pass, so 7.9 are too few even with 500 plays, and
// the 10 plays are still needed. A rated game is not asked about again.
TEST_F(RateManagerTest, AsksAfterEnoughPlaysAndDays) {
    struct Case {
        const char* what;
        int plays;
        std::optional<double> firstPlayHoursAgo;
        bool asked;
        std::optional<double> askHoursAgo;
        bool rated;
        bool ready;
    };
    const std::vector<Case> cases = {
        {"9 plays are too few, however old", 9, 24.0 * 100, false, {}, false, false},
        {"10 plays wait for 3 days", 10, 24.0 * 2, false, {}, false, false},
        {"2.9 days are 2 whole days", 10, 24.0 * 2.9, false, {}, false, false},
        {"10 plays after 3 days", 10, 24.0 * 3, false, {}, false, true},
        {"20 plays do not wait", 20, 0.0, false, {}, false, true},
        {"19 plays still wait", 19, 24.0, false, {}, false, false},
        {"no first play date reads as now", 10, {}, false, {}, false, false},
        {"8 days after the last ask", 10, 24.0 * 100, true, 24.0 * 8, false, true},
        {"7 days after the last ask, however many plays", 500, 24.0 * 100, true, 24.0 * 7.9, false, false},
        {"asked without a date is ready at once", 10, 0.0, true, {}, false, true},
        {"asked without a date still needs the plays", 9, 0.0, true, {}, false, false},
        {"rated is final", 100, 24.0 * 100, true, 24.0 * 100, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases leave some keys unset on purpose, and a missing date is read differently from a
        // date of zero hours ago, so nothing may remain from the case before.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(RateManager::RatePlayCountKey, c.plays);
        if (c.firstPlayHoursAgo)
            PlayerPrefs::SetString(RateManager::FirstPlayDateKey, HoursAgo(*c.firstPlayHoursAgo));
        if (c.asked)
            PlayerPrefs::SetInt(RateManager::AlreadyAskedForReviewKey, 1);
        if (c.askHoursAgo)
            PlayerPrefs::SetString(RateManager::ReviewAskDateKey, HoursAgo(*c.askHoursAgo));
        if (c.rated)
            PlayerPrefs::SetInt(RateManager::GameRatedKey, 1);
        EXPECT_EQ(rateManager->IsReadyToRate(), c.ready);
    }
}

// Text that is not a number counts as a date long past, so the 8 days are over and the answer is
// yes. Reading does not repair or remove the stored text.
TEST_F(RateManagerTest, ADamagedAskDateReadsAsTheEarliestDateAndIsKept) {
    PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 10);
    PlayerPrefs::SetInt(RateManager::AlreadyAskedForReviewKey, 1);
    PlayerPrefs::SetString(RateManager::ReviewAskDateKey, "yesterday");
    EXPECT_TRUE(rateManager->IsReadyToRate());
    EXPECT_EQ(PlayerPrefs::GetString(RateManager::ReviewAskDateKey), "yesterday");
}

// The first play date is written when it is missing and left alone afterwards; otherwise each play
// would restart the 3-day wait.
TEST_F(RateManagerTest, CountingPlaysKeepsAnExistingFirstPlayDate) {
    const std::string earlier = HoursAgo(24.0 * 40);
    PlayerPrefs::SetString(RateManager::FirstPlayDateKey, earlier);
    rateManager->IncreasePlayCountToRate();
    rateManager->IncreasePlayCountToRate();
    EXPECT_EQ(PlayerPrefs::GetString(RateManager::FirstPlayDateKey), earlier);
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatePlayCountKey), 2);

    PlayerPrefs::DeleteAll();
    rateManager->IncreasePlayCountToRate();
    EXPECT_TRUE(PlayerPrefs::HasKey(RateManager::FirstPlayDateKey));
    // The progress store reads the same key, so both agree on the first day.
    EXPECT_EQ(std::to_string(PlayerProgressManager::GetFirstPlayDate()),
              PlayerPrefs::GetString(RateManager::FirstPlayDateKey));
}

// The failure arrives within the call, without a frame being stepped. Whether it is recorded as an
// ask depends on the second argument: true stores the mark and the date, false leaves both out.
TEST_F(RateManagerTest, TheDesktopReviewFlowFailsSoTheGamesOwnPopupServes) {
    Caller caller;
    rateManager->RequestReview(&caller, true);
    EXPECT_EQ(caller.failed, 1);
    EXPECT_EQ(caller.completed, 0);
    // With the fallback on, a failed flow still counts as asked: the next ask waits 8 days.
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::AlreadyAskedForReviewKey), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(RateManager::ReviewAskDateKey));
    // 50 plays would be enough to skip the 3-day wait, so the refusal comes from the fresh ask
    // date.
    PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 50);
    EXPECT_FALSE(rateManager->IsReadyToRate());

    PlayerPrefs::DeleteAll();
    rateManager->RequestReview(&caller, false);
    EXPECT_EQ(caller.failed, 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(RateManager::AlreadyAskedForReviewKey));
}

// A platform whose review sheet answers a frame later, as a phone's does.
class LaterReviewService : public platform::IReviewService {
public:
    explicit LaterReviewService(bool success) : success(success) {}
    void RequestReviewFlow(std::function<void(bool)> done) override {
        engine::RoutineRunner::Start(Answer(std::move(done), success));
    }
    bool IsAvailable() const override { return true; }

private:
    // Static with parameters by value, so the coroutine frame owns the callback and the result. It
    // can resume after RequestReviewFlow has returned and does not need the service object.
    static engine::Routine Answer(std::function<void(bool)> done, bool success) {
        co_await engine::NextFrame{};
        done(success);
    }
    bool success;
};

// A flow that succeeds is recorded as an ask even with the fallback off. The second pair of frames
// shows that the caller is not told again.
TEST_F(RateManagerTest, AReviewFlowThatRanCountsAsAskedAndTellsTheCallerOnce) {
    platform::ReviewService::Set(std::make_unique<LaterReviewService>(true));
    Caller caller;
    rateManager->RequestReview(&caller, false);
    EXPECT_EQ(caller.completed, 0);
    sorabi::test::StepFrames(2);
    EXPECT_EQ(caller.completed, 1);
    EXPECT_EQ(caller.failed, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(RateManager::AlreadyAskedForReviewKey));
    sorabi::test::StepFrames(2);
    EXPECT_EQ(caller.completed, 1);
}

// With the manager alive, this failure with the fallback on would tell the caller and store the
// asked mark. Once the manager is destroyed, the late answer must do neither.
TEST_F(RateManagerTest, AnAnswerAfterTheRatingManagerIsGoneIsDropped) {
    platform::ReviewService::Set(std::make_unique<LaterReviewService>(false));
    Caller caller;
    rateManager->RequestReview(&caller, true);
    engine::GameObject::Destroy(&rateManager->GetGameObject());
    engine::Engine::SweepDestroyed();
    sorabi::test::StepFrames(2);
    EXPECT_EQ(caller.failed, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(RateManager::AlreadyAskedForReviewKey));
}

// The application identifier goes into the store link, so a beta build opens its own page.
// Afterwards even 1000 plays do not lead to another ask.
TEST_F(RateManagerTest, TheStorePageMarksTheGameRatedForGood) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::Application::SetIdentifier("org.example.sorabi.beta");
    rateManager->RequestReviewFallback();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.example.sorabi.beta"});
    PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 1000);
    EXPECT_FALSE(rateManager->IsReadyToRate());
}

// The rated mark does not depend on the opener's result; a failure is just logged with the
// address.
TEST_F(RateManagerTest, AStorePageThatCannotOpenIsLoggedAndStillCountsAsRated) {
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    engine::LogCapture log;
    rateManager->RequestReviewFallback();
    EXPECT_TRUE(
        log.Contains("{RequestReviewFallback} Não foi possível abrir a URL da loja para avaliação. URL: "
                     "market://details?id="));
    EXPECT_TRUE(PlayerPrefs::HasKey(RateManager::GameRatedKey));
}

}  // namespace
