#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

namespace sorabi::test {

// Fresh engine plus fresh service state: no analytics tool or cloud service left over from another test.
class ServicesTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Brings the cloud services up the way the start-up does and waits for the answer.
    bool StartCloudServices();
    // The analytics events written so far, in order, each as parsed from its line.
    std::vector<nlohmann::ordered_json> ReadAnalyticsEvents();
};

}  // namespace sorabi::test
