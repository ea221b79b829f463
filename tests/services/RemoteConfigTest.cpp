/*
 * Checks how remote settings are fetched, parsed and reported, with a fake service in place of the
 * network. A test gives the fake its answer, then Load sets up a handler, starts the fetch and
 * steps frames until the answer can arrive. The handler's getters then show which values count,
 * and the Observer shows what the caller was told. RemoteConfigManager is a shared instance, so it
 * is reset around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "engine/Debug.h"
#include "platform/RemoteConfigService.h"
#include "platform/Services.h"
#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigData.h"
#include "services/SorabiRemoteConfigHandler.h"

namespace {

using platform::FakeRemoteConfigService;
using platform::RemoteConfigFetchStatus;

// Keeps a list, so a test can tell no answer from a false one and notice a repeated one.
struct Observer : IRemoteConfigObserver {
    std::vector<bool> outcomes;
    void OnRemoteConfigLoadComplete(bool success) override { outcomes.push_back(success); }
};

class RemoteConfigTest : public sorabi::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto fake = std::make_unique<FakeRemoteConfigService>();
        // The pointer is taken before ownership moves to Services, so tests can still steer the
        // fake. It is valid as long as Services keeps that object.
        service = fake.get();
        platform::Services::SetRemoteConfig(std::move(fake));
        RemoteConfigManager::Reset();
    }
    void TearDown() override {
        // The base class does not reset this manager, so it is done here, before the base shuts
        // the platform services down.
        RemoteConfigManager::Reset();
        ServicesTest::TearDown();
    }

    // What the start-up step does, up to the answer.
    std::shared_ptr<SorabiRemoteConfigHandler> Load(Observer& observer) {
        auto handler = std::make_shared<SorabiRemoteConfigHandler>();
        RemoteConfigManager::GetInstance().Init(handler);
        RemoteConfigManager::GetInstance().LoadAsync(&observer);
        sorabi::test::StepFrames(2);
        return handler;
    }

    FakeRemoteConfigService* service = nullptr;
};

// Booleans ignore case and surrounding spaces, and texts other than true, such as 1 or yes, are
// false. Integers must be whole and fit an int: 12.5 gives 0, and so does 2147483648, one above
// the largest 32-bit value. Doubles take a point and an exponent, so 1e3 is 1000, while 12,5 and
// nan give 0. A key that is absent reads as false or 0.
TEST_F(RemoteConfigTest, LoadedTextsParseByTheGettersRules) {
    service->Answer(RemoteConfigFetchStatus::Success, {{"upper", "TRUE"},
                                                       {"mixed", "fAlSe"},
                                                       {"one", "1"},
                                                       {"yes", "yes"},
                                                       {"padded", " true "},
                                                       {"int", "42"},
                                                       {"negative", "-7"},
                                                       {"half", "12.5"},
                                                       {"big", "2147483648"},
                                                       {"double", "12.5"},
                                                       {"comma", "12,5"},
                                                       {"word", "abc"},
                                                       {"nan", "nan"},
                                                       {"exp", "1e3"}});
    Observer observer;
    auto handler = Load(observer);
    ASSERT_EQ(observer.outcomes, std::vector<bool>{true});

    const std::vector<std::pair<std::string, bool>> bools = {{"upper", true},  {"mixed", false},
                                                             {"one", false},   {"yes", false},
                                                             {"padded", true}, {"absent", false}};
    for (const auto& [key, expected] : bools)
        EXPECT_EQ(handler->GetBool(key), expected) << key;
    const std::vector<std::pair<std::string, int>> ints = {{"int", 42}, {"negative", -7}, {"half", 0},
                                                           {"big", 0},  {"word", 0},      {"absent", 0}};
    for (const auto& [key, expected] : ints)
        EXPECT_EQ(handler->GetInt(key), expected) << key;
    const std::vector<std::pair<std::string, double>> doubles = {
        {"double", 12.5}, {"int", 42.0}, {"comma", 0.0}, {"word", 0.0}, {"nan", 0.0}, {"exp", 1000.0}};
    for (const auto& [key, expected] : doubles)
        EXPECT_EQ(handler->GetDouble(key), expected) << key;
}

TEST_F(RemoteConfigTest, NothingCountsBeforeASuccessfulFetch) {
    service->Answer(RemoteConfigFetchStatus::Success, {{"ftue_enabled", "true"}});
    // The answer is ready but held back, so the fetch stays open during the frames that Load
    // steps. The data object is already there at this point and returns its fallback, so a
    // non-null result does not mean that values were loaded.
    service->Hold(true);
    Observer observer;
    auto handler = Load(observer);
    EXPECT_TRUE(observer.outcomes.empty());
    EXPECT_FALSE(RemoteConfigManager::GetInstance().IsLoaded());
    const auto* data = SorabiRemoteConfigData::FromManager();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsFTUEEnabled());
}

// The answer carries ftue_enabled as true in both cases, so a false from the getter shows that
// values from an unsuccessful fetch are not used. The observer is still told once, with false.
TEST_F(RemoteConfigTest, AFailedOrPendingFetchTellsFalseAndLeavesTheFallbacks) {
    struct Case {
        RemoteConfigFetchStatus status;
        // A pending fetch is only a debug message, below the shipped log level.
        int warnings;
    };
    const std::vector<Case> cases = {{RemoteConfigFetchStatus::Failure, 1},
                                     {RemoteConfigFetchStatus::Pending, 0}};
    for (const auto& c : cases) {
        // Drops the handler of the case before, so that each case starts without an initialised
        // manager.
        RemoteConfigManager::Reset();
        service->Answer(c.status, {{"ftue_enabled", "true"}}, "Unreachable");
        engine::LogCapture log;
        Observer observer;
        auto handler = Load(observer);
        EXPECT_EQ(observer.outcomes, std::vector<bool>{false});
        EXPECT_FALSE(handler->GetBool("ftue_enabled"));
        EXPECT_FALSE(handler->IsLoaded());
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
        EXPECT_EQ(log.Count("Valores padrão serão utilizados. Motivo: Unreachable."), c.warnings);
    }
}

// Without Init there is no handler to load into: both calls log a message, no fetch reaches the
// service and the observer hears nothing, not even false. A caller that waits for an answer has to
// call Init first.
TEST_F(RemoteConfigTest, UseBeforeInitWarnsAndAnswersNothing) {
    engine::LogCapture log;
    Observer observer;
    RemoteConfigManager::GetInstance().LoadAsync(&observer);
    EXPECT_EQ(RemoteConfigManager::GetInstance().GetRemoteConfigData(), nullptr);
    EXPECT_TRUE(
        log.Contains("[RemoteConfigManager]: {LoadAsync} Tentando carregar configurações remotas antes de "
                     "inicializar o RemoteConfigManager."));
    EXPECT_TRUE(
        log.Contains("[RemoteConfigManager]: {GetRemoteConfigData} Tentando obter dados do remote config "
                     "antes de inicializar o RemoteConfigManager."));
    EXPECT_EQ(SorabiRemoteConfigData::FromManager(), nullptr);
    sorabi::test::StepFrames(2);
    EXPECT_TRUE(observer.outcomes.empty());
    EXPECT_EQ(service->FetchCount(), 0);
}

// No frame is stepped between LoadAsync and the second Init, so the answer is still on its way
// when the handler is replaced. Resetting the local pointer gives up the test's own hold on the
// old handler. The late answer must neither reach the first observer nor mark the new handler as
// loaded.
TEST_F(RemoteConfigTest, AHandlerReplacedBeforeTheAnswerIsNotTold) {
    service->Answer(RemoteConfigFetchStatus::Success, {{"ftue_enabled", "true"}});
    Observer first;
    auto handler = std::make_shared<SorabiRemoteConfigHandler>();
    RemoteConfigManager::GetInstance().Init(handler);
    RemoteConfigManager::GetInstance().LoadAsync(&first);
    RemoteConfigManager::GetInstance().Init(std::make_shared<SorabiRemoteConfigHandler>());
    handler.reset();
    sorabi::test::StepFrames(2);
    EXPECT_TRUE(first.outcomes.empty());
    EXPECT_FALSE(RemoteConfigManager::GetInstance().IsLoaded());
}

}  // namespace
