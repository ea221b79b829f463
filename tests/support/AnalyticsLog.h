#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"

namespace sorabi::test {

// The analytics events the game has written to the data directory so far, oldest first, each as parsed
// from its line. The writer is flushed first, so every event logged before the call is there. Inline so
// that only the test programs that link the platform layer use it.
inline std::vector<nlohmann::ordered_json> ReadAnalyticsEvents(const std::filesystem::path& dataDir) {
    platform::Services::Analytics().Flush();
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(dataDir / platform::JsonLinesAnalytics::FILE_NAME);
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::ordered_json::parse(line));
    return events;
}

}  // namespace sorabi::test
