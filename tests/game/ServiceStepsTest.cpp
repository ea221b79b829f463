#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "game/CloudServicesInitializationHandler.h"
#include "game/LocalPushNotiticationInitializationHandler.h"
#include "game/RemoteConfigInitializationHandler.h"
#include "game/SystemInitializer.h"
#include "persistence/BriskoLogger.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopNotificationHandler.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/RemoteConfigService.h"
#include "platform/ReviewService.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigData.h"
#include "social/ISocialIntegrationHandler.h"
#include "social/SocialLoginManager.h"
#include "social/SocialManager.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using Com::BriskoGameStudio::Logger::BriskoLogger;
using platform::RemoteConfigFetchStatus;

// A platform game service that turns every sign-in down, a frame later.
class RefusingGameService : public ISocialIntegrationHandler {
public:
    SocialPlatform GetSocialPlatform() const override { return SocialPlatform::Unknown; }
    void Init() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    // Returns at once and lets a routine refuse later, so the sign-in step has to cope with an
    // answer that arrives after its call.
    void Login(ISocialLoginHandler* handler) override { engine::RoutineRunner::Start(Refuse(handler)); }
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> GetPlayerId() const override { return std::nullopt; }
    std::optional<std::string> GetPlayerName() const override { return std::nullopt; }
    const ProfilePicture* GetProfilePicture() const override { return nullptr; }

private:
    // Static, so the routine does not depend on this object; the handler still has to be alive a
    // frame later.
    static engine::Routine Refuse(ISocialLoginHandler* handler) {
        co_await engine::NextFrame{};
        handler->OnSocialLoginFail();
    }
    bool initialized = false;
};

// Clears the global state that tests share. Without it a test could inherit another's handler
// factory, loaded configuration or initialized services. A new service with static state belongs
// in this list.
void ResetServices() {
    SocialManager::SetHandlerFactory(nullptr);
    SocialManager::Reset();
    SocialLoginManager::Reset();
    platform::Services::Shutdown();
    platform::ReviewService::Reset();
    AnalyticsManager::Reset();
    CloudServicesManager::Reset();
    RemoteConfigManager::Reset();
    BriskoLogger::Reset();
}

// The game's own chain with its service steps over desktop stand-ins in temporary directories.
class ServiceStepsTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetServices();
        // Every level, so the chain's messages can be read.
        fs::create_directories(assets.Path() / "Settings");
        std::ofstream(assets.Path() / "Settings" / "Brisko Logger Settings.json")
            << R"({"logLevelInEditor":"Verbose","logLevelInBuild":"Verbose"})";
        engine::Resources::SetAssetsPath(assets.Path());
        auto fake = std::make_unique<platform::FakeRemoteConfigService>();
        // The pointer is taken before ownership moves to Services. It is borrowed, so it must not
        // be used once Services has been shut down.
        remoteConfig = fake.get();
        platform::Services::SetRemoteConfig(std::move(fake));
        // The factory captures the fixture and reads its folders and runner when it is called, so
        // the handler works in this test's temporary directory and runs its commands through the
        // fake runner.
        platform::Services::SetNotificationHandlerFactory([this](const auto&) {
            platform::DesktopNotificationHandler::Options options;
            options.dataDirectory = DataDir();
            options.unitDirectory = DataDir() / "units";
            options.runner = runner;
            options.background = false;
            return std::make_unique<platform::DesktopNotificationHandler>(std::move(options));
        });
        engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
    }
    void TearDown() override {
        // The initializer's events capture this fixture and its steps use the services, so it goes
        // before either is torn down.
        initializer.reset();
        ResetServices();
        EngineTest::TearDown();
    }

    // Runs the default chain; the frames it took to end, or -1.
    int RunChain(int maxFrames = 400) {
        initializer = SystemInitializer::CreateDefault();
        // The event reports success and failure alike, so the list records the order of the steps
        // as well as their results.
        initializer->SystemInitializationCompleted.Add(
            this, [this](SystemInitializationHandler& step, bool ok) {
                completed.push_back(step.GetName() + (ok ? ":ok" : ":failed"));
            });
        // The count is not reset between runs, so a second RunChain in the same test would return
        // after its first frame.
        initializer->AllSystemsInitializationProcessCompleted.Add(this, [this] { ++ended; });
        initializer->Initialize();
        // The default of 400 frames leaves ample room for the three-second limit, which takes 180
        // frames at 60 a second.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            sorabi::test::StepFrames(1);
            if (ended > 0)
                return frame;
        }
        return -1;
    }

    sorabi::test::TempDir assets;
    platform::FakeRemoteConfigService* remoteConfig = nullptr;
    std::shared_ptr<platform::FakeCommandRunner> runner = std::make_shared<platform::FakeCommandRunner>();
    std::unique_ptr<SystemInitializer> initializer;
    std::vector<std::string> completed;
    int ended = 0;
};

TEST_F(ServiceStepsTest, TheServicesComeUpInTheDesignersOrder) {
    // The upper-case value also shows that the flag is read without regard to case.
    remoteConfig->Answer(RemoteConfigFetchStatus::Success, {{"ftue_enabled", "TRUE"}});
    engine::LogCapture log;
    ASSERT_GT(RunChain(), 0);
    EXPECT_EQ(completed,
              (std::vector<std::string>{"CloudServicesInitialization:ok", "RemoteConfigInitialization:ok",
                                        "SocialInitialization:ok", "LocalPushNotificationInitialization:ok",
                                        "GameReviewInitialization:ok"}));
    EXPECT_TRUE(CloudServicesManager::GetInstance().IsInitialized());
    ASSERT_NE(SorabiRemoteConfigData::FromManager(), nullptr);
    EXPECT_TRUE(SorabiRemoteConfigData::FromManager()->IsFTUEEnabled());
    EXPECT_TRUE(NotificationManager::GetInstance()->IsInitialized());
    EXPECT_TRUE(
        log.Contains("[SystemInitializer]: {InitializeAsync} Inicialização do sistema "
                     "RemoteConfigInitialization foi concluída."));
    // The one warning: this machine has no desktop session to hand reminders to.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("No desktop session"));
}

TEST_F(ServiceStepsTest, ARemoteConfigurationThatNeverAnswersIsGivenUpAfterThreeSeconds) {
    // The fake keeps its answer back, so the step can end only through its own time limit.
    remoteConfig->Hold(true);
    engine::LogCapture log;
    const int frames = RunChain();
    ASSERT_GT(frames, 0);
    // 3 s at 60 frames a second, plus a frame for each of the steps.
    EXPECT_GE(frames, 180);
    // The 8 spare frames cover the five steps and a little slack. A much later end would mean that
    // something else was waiting too.
    EXPECT_LE(frames, 180 + 8);
    EXPECT_EQ(completed[1], "RemoteConfigInitialization:failed");
    // All five steps are reported, so the one that timed out did not stop those after it.
    EXPECT_EQ(completed.size(), 5u);
    EXPECT_TRUE(log.Contains("Configurações remotas não responderam em 3 segundos."));
    // With nothing loaded, the data object still exists and gives its default, which is false.
    EXPECT_FALSE(SorabiRemoteConfigData::FromManager()->IsFTUEEnabled());
}

TEST_F(ServiceStepsTest, FailedServicesAreLoggedAndTheChainGoesOn) {
    remoteConfig->Answer(RemoteConfigFetchStatus::Failure, {}, "Malformed");
    SocialManager::SetHandlerFactory([] { return std::make_unique<RefusingGameService>(); });
    // Analytics cannot write below a plain file.
    std::ofstream(DataDir() / "blocked") << "x";
    platform::JsonLinesAnalytics::Options options;
    // No directory can be created under a path whose parent is a file, so analytics fails to open
    // and the cloud services step fails with it.
    options.directory = DataDir() / "blocked" / "data";
    platform::Services::SetAnalytics(std::make_unique<platform::JsonLinesAnalytics>(options));
    engine::LogCapture log;
    ASSERT_GT(RunChain(), 0);
    // The first three steps fail for three separate reasons, and the last two still succeed, so no
    // failure spills over into the next step.
    EXPECT_EQ(completed, (std::vector<std::string>{
                             "CloudServicesInitialization:failed", "RemoteConfigInitialization:failed",
                             "SocialInitialization:failed", "LocalPushNotificationInitialization:ok",
                             "GameReviewInitialization:ok"}));
    EXPECT_TRUE(
        log.Contains("[RemoteConfigInitializationHandler]: {OnRemoteConfigLoadComplete} Configurações "
                     "remotas NÃO foram carregas. RemoteConfig utilizará valores padrão."));
    EXPECT_TRUE(log.Contains("Motivo: Malformed."));
    EXPECT_TRUE(log.Contains("Status: Unwritable."));
}

TEST_F(ServiceStepsTest, TheNotificationStepClearsWhatTheLastRunLeft) {
    // The file has to be in place before the chain runs, because the handler is meant to find it
    // as the leftover of an earlier run. Its fire time lies far in the future, so the reminder
    // can't vanish merely by being due.
    fs::create_directories(DataDir());
    std::ofstream(DataDir() / platform::DesktopNotificationHandler::FILE_NAME)
        << R"({"notifications":[{"id":3,"title":"t","body":"b","data":"","fire_at":"2099-01-01T00:00:00Z"}]})";
    remoteConfig->Answer(RemoteConfigFetchStatus::Success);
    ASSERT_GT(RunChain(), 0);
    EXPECT_FALSE(NotificationManager::GetInstance()->IsScheduled(3));
}

TEST_F(ServiceStepsTest, AnAnswerAfterTheStepGaveUpIsHarmlessEvenOnceTheStepIsGone) {
    remoteConfig->Hold(true);
    ASSERT_GT(RunChain(), 0);
    // Destroys the steps, including the one that gave up waiting. The late answer must not reach
    // it through a stale pointer.
    initializer.reset();
    remoteConfig->Hold(false);
    remoteConfig->Answer(RemoteConfigFetchStatus::Success, {{"ftue_enabled", "true"}});
    // Loads again with no listener, so the manager has to take the answer in without anyone to
    // notify.
    RemoteConfigManager::GetInstance().LoadAsync(nullptr);
    sorabi::test::StepFrames(3);
    EXPECT_TRUE(RemoteConfigManager::GetInstance().IsLoaded());
}

}  // namespace
