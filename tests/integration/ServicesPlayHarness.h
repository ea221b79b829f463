#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "PlayHarness.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/RemoteConfigManager.h"
#include "support/AnalyticsLog.h"

namespace sorabi::test {

// Whole stages with the services started afresh, so what they record (the analytics file above all)
// belongs to this test alone.
class ServicesGamePlayTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ResetServices();
    }
    void TearDown() override {
        ResetServices();
        GamePlayTest::TearDown();
    }
    static void ResetServices() {
        platform::Services::Shutdown();
        AnalyticsManager::Reset();
        CloudServicesManager::Reset();
        RemoteConfigManager::Reset();
    }

    std::vector<nlohmann::ordered_json> Events() { return ReadAnalyticsEvents(DataDir()); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : Events())
            names.push_back(event["name"]);
        return names;
    }
};

}  // namespace sorabi::test
