// The services answer a frame or more after they were asked. Whoever asked may be gone by then (a screen
// left, a start-up step finished); the answer must then reach no one. A stranger made right after the
// asker usually gets its very memory, so a service that kept a plain pointer calls the stranger, or reads
// freed memory where the allocator keeps it apart (AddressSanitizer names it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "platform/RemoteConfigService.h"
#include "platform/ReviewService.h"
#include "platform/Services.h"
#include "services/CloudServicesManager.h"
#include "services/RateManager.h"
#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigHandler.h"
#include "social/GooglePlayGamesHandler.h"
#include "social/SocialLoginManager.h"
#include "social/SocialManager.h"

namespace {

// Listens to every service at once and writes down who was told.
struct Probe final : IReviewObserver, IRemoteConfigObserver, ICloudServicesObserver, ISocialLoginObserver {
    Probe(std::vector<std::string>& told, std::string name) : told(told), name(std::move(name)) {}
    void OnReviewComplete() override { Told(); }
    void OnReviewFail() override { Told(); }
    void OnRemoteConfigLoadComplete(bool) override { Told(); }
    void OnCloudServicesInitializationComplete(bool) override { Told(); }
    void OnSocialLoginComplete() override { Told(); }
    void OnSocialLoginFail() override { Told(); }
    void OnSocialLoginUnavailable() override { Told(); }
    void Told() { told.push_back(name); }

    std::vector<std::string>& told;
    std::string name;
};

// A review sheet that answers in the next frame, as a phone's does.
class LaterReviewService final : public platform::IReviewService {
public:
    void RequestReviewFlow(std::function<void(bool)> done) override {
        engine::RoutineRunner::Start(Answer(std::move(done)));
    }
    bool IsAvailable() const override { return true; }

private:
    static engine::Routine Answer(std::function<void(bool)> done) {
        co_await engine::NextFrame{};
        done(false);
    }
};

// A game service whose sign-in answer comes when the test says.
class LaterGameService final : public IPlatformGameService {
public:
    void Activate() override {}
    bool Exists() const override { return true; }
    bool IsAuthenticated() const override { return false; }
    void Authenticate(std::function<void(SignInStatus)> answer) override { pending = std::move(answer); }
    std::string GetUserId() const override { return "g-1"; }
    std::string GetUserName() const override { return "Yuki"; }
    const ProfilePicture* GetUserImage() const override { return nullptr; }

    std::function<void(SignInStatus)> pending;
};

class LateAnswerTest : public sorabi::test::ServicesTest {
protected:
    void TearDown() override {
        SocialManager::SetHandlerFactory(nullptr);
        SocialManager::Reset();
        SocialLoginManager::Reset();
        RemoteConfigManager::Reset();
        ServicesTest::TearDown();
    }

public:
    LaterGameService gameService;
};

struct Case {
    const char* service;
    // Asks on the probe's behalf; the answer is then pending.
    std::function<void(LateAnswerTest&, Probe&)> ask;
    // Delivers the pending answer.
    std::function<void(LateAnswerTest&)> answer;
};

void Frames() {
    sorabi::test::StepFrames(3);
}

TEST_F(LateAnswerTest, AnAnswerAfterTheAskerIsGoneReachesNoOne) {
    const Case cases[] = {
        {"rating",
         [](LateAnswerTest&, Probe& probe) {
             platform::ReviewService::Set(std::make_unique<LaterReviewService>());
             RateManager* rateManager = RateManager::GetInstance();
             if (rateManager == nullptr)
                 rateManager = &engine::GameObject::Create("RateManager").AddComponent<RateManager>();
             rateManager->RequestReview(&probe, true);
         },
         [](LateAnswerTest&) { Frames(); }},
        {"remote configuration",
         [](LateAnswerTest&, Probe& probe) {
             auto fake = std::make_unique<platform::FakeRemoteConfigService>();
             fake->Answer(platform::RemoteConfigFetchStatus::Success);
             platform::Services::SetRemoteConfig(std::move(fake));
             RemoteConfigManager::GetInstance().Init(std::make_shared<SorabiRemoteConfigHandler>());
             RemoteConfigManager::GetInstance().LoadAsync(&probe);
         },
         [](LateAnswerTest&) { Frames(); }},
        {"cloud services",
         [](LateAnswerTest&, Probe& probe) { CloudServicesManager::GetInstance().Init(&probe); },
         [](LateAnswerTest&) { Frames(); }},
        {"sign-in",
         [](LateAnswerTest& test, Probe& probe) {
             SocialManager::SetHandlerFactory(
                 [&test] { return std::make_unique<GooglePlayGamesHandler>(test.gameService); });
             SocialLoginManager::GetInstance().RegisterObserver(&probe);
             SocialLoginManager::GetInstance().LoginAsync();
         },
         [](LateAnswerTest& test) {
             ASSERT_TRUE(test.gameService.pending) << "sign-in was never asked";
             test.gameService.pending(IPlatformGameService::SignInStatus::Success);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> told;
        // The same ask, answered while the asker lives: it is told, so the case does reach the probe.
        auto witness = std::make_unique<Probe>(told, "witness");
        c.ask(*this, *witness);
        c.answer(*this);
        EXPECT_EQ(told, std::vector<std::string>{"witness"}) << c.service;
        if (std::string(c.service) == "sign-in")
            SocialLoginManager::GetInstance().RemoveObserver(witness.get());
        told.clear();

        auto asker = std::make_unique<Probe>(told, "asker");
        c.ask(*this, *asker);
        asker.reset();
        auto stranger = std::make_unique<Probe>(told, "stranger");
        c.answer(*this);
        EXPECT_TRUE(told.empty()) << c.service << ": told " << told.front();
    }
}

}  // namespace
