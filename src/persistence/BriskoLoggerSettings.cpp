/*
 * Reads the logger's settings from JSON. The settings reader fetches two required keys, and each
 * value goes through the level reader, which accepts an exact name or an integer from 1 to 5 and
 * throws on everything else.
 */
#include "persistence/BriskoLoggerSettings.h"

#include <array>
#include <string>

#include "engine/Resources.h"

namespace Com::BriskoGameStudio::Logger {

void from_json(const nlohmann::json& json, LogLevel& level) {
    static constexpr std::array<const char*, 5> Names = {"Error", "Warning", "Log", "Debug", "Verbose"};
    if (json.is_number_integer()) {
        auto value = json.get<long long>();
        // Checked before the cast, so 0 or 6 falls through to the throw.
        if (value >= 1 && value <= 5) {
            level = static_cast<LogLevel>(value);
            return;
        }
    } else if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (name == Names[i]) {
                // Names follow the enum's order, which starts at 1: "Log" at index 2 becomes 3.
                level = static_cast<LogLevel>(i + 1);
                return;
            }
        }
    }
    throw nlohmann::json::type_error::create(302, "not a log level: " + engine::Resources::Describe(json), &json);
}

void from_json(const nlohmann::json& json, BriskoLoggerSettings& settings) {
    // at() throws when the key is absent, so an incomplete asset is an error and does not get the
    // default.
    json.at("logLevelInEditor").get_to(settings.logLevelInEditor);
    json.at("logLevelInBuild").get_to(settings.logLevelInBuild);
}

}  // namespace Com::BriskoGameStudio::Logger
