#pragma once

#include <nlohmann/json.hpp>

namespace Com::BriskoGameStudio::Logger {

// A message of level L is written when the level in force is at least L.
enum class LogLevel { Error = 1, Warning = 2, Log = 3, Debug = 4, Verbose = 5 };

// The settings asset names the levels; a number 1..5 is read too.
void from_json(const nlohmann::json& json, LogLevel& level);

}  // namespace Com::BriskoGameStudio::Logger
