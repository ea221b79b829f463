/*
 * Holds the two configured log levels, read-only to callers once built; from_json fills them.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "persistence/LogLevel.h"

namespace Com::BriskoGameStudio::Logger {

// Designer asset "Settings/Brisko Logger Settings".
class BriskoLoggerSettings {
public:
    // Both levels start as Warning. nlohmann's get<T>() relies on such a constructor to make the
    // object before from_json fills it.
    BriskoLoggerSettings() = default;
    BriskoLoggerSettings(LogLevel logLevelInEditor, LogLevel logLevelInBuild)
        : logLevelInEditor(logLevelInEditor), logLevelInBuild(logLevelInBuild) {}

    LogLevel GetLogLevelInEditor() const { return logLevelInEditor; }
    LogLevel GetLogLevelInBuild() const { return logLevelInBuild; }

    friend void from_json(const nlohmann::json& json, BriskoLoggerSettings& settings);

private:
    LogLevel logLevelInEditor = LogLevel::Warning;
    LogLevel logLevelInBuild = LogLevel::Warning;
};

}  // namespace Com::BriskoGameStudio::Logger
