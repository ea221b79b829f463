/*
 * Gives service tests a clean start by resetting the shared service instances before and after
 * each test, and offers helpers to start the cloud services and read the analytics events.
 */
#include "ServicesTest.h"

#include <fstream>

#include "engine/Engine.h"
#include "persistence/BriskoLogger.h"
#include "persistence/PersistenceManager.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/ReviewService.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/ICloudServicesObserver.h"
#include "settings/SettingsController.h"
#include "support/AnalyticsLog.h"

namespace sorabi::test {

namespace {

void ResetServices() {
    platform::Services::Shutdown();
    platform::ReviewService::Reset();
    AnalyticsManager::Reset();
    CloudServicesManager::Reset();
    SettingsController::Reset();
    Com::BriskoGameStudio::Persistence::PersistenceManager::Reset();
    Com::BriskoGameStudio::Logger::BriskoLogger::Reset();
}

// The empty optional means no answer yet, which StartCloudServices has to tell apart from a false
// answer.
struct Outcome : ICloudServicesObserver {
    std::optional<bool> success;
    void OnCloudServicesInitializationComplete(bool value) override { success = value; }
};

}  // namespace

void ServicesTest::SetUp() {
    EngineTest::SetUp();
    // Runs here as well as in TearDown, so state left by code outside this fixture does not leak
    // in. The engine is set up first and torn down last.
    ResetServices();
    Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
        Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
}

void ServicesTest::TearDown() {
    ResetServices();
    EngineTest::TearDown();
}

bool ServicesTest::StartCloudServices() {
    Outcome outcome;
    CloudServicesManager::GetInstance().Init(&outcome);
    StepUntil([&] { return outcome.success.has_value(); }, 10);
    // No answer within the limit counts as a failure.
    return outcome.success.value_or(false);
}

std::vector<nlohmann::ordered_json> ServicesTest::ReadAnalyticsEvents() {
    return sorabi::test::ReadAnalyticsEvents(DataDir());
}

}  // namespace sorabi::test
