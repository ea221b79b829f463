#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/BriskoLoggerSettings.h"
#include "persistence/LogLevel.h"

namespace Com::BriskoGameStudio::Logger {

// The colour a development build wraps a message in.
struct LogColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    static constexpr LogColor White() { return {255, 255, 255}; }
    static constexpr LogColor Green() { return {0, 255, 0}; }
    static constexpr LogColor Red() { return {255, 0, 0}; }
    static constexpr LogColor Yellow() { return {255, 235, 4}; }
    static constexpr LogColor Cyan() { return {0, 255, 255}; }
};

// The leveled logger every game class writes through. Messages reach the engine log exactly as given.
class BriskoLogger {
public:
    static constexpr const char* LoggerSettingsPath = "Settings/Brisko Logger Settings";

    static void LogVerbose(std::string_view message);
    static void LogDebug(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Silent in the shipped program; in a development build they pass through the level filter as usual.
    static void LogIfEditor(std::string_view message);
    static void LogIfEditorOrDevelopmentBuild(std::string_view message);
    static void LogWarningIfEditor(std::string_view message);
    static void LogWarningIfEditorOrDevelopmentBuild(std::string_view message);
    static void LogErrorIfEditor(std::string_view message);
    static void LogErrorIfEditorOrDevelopmentBuild(std::string_view message);

    // Rich-text colour tags in a development build; the message unchanged in the shipped program.
    static std::string FormatWithColor(std::string_view message, LogColor color);

    static bool IsLogLevelEnabled(LogLevel level);
    // Forgets the loaded settings, so the next filtered call reads the asset again.
    static void Reset();

private:
    static void Write(LogLevel level, std::string_view message);

    static inline LogLevel logLevel = LogLevel::Warning;
    static inline std::optional<BriskoLoggerSettings> settings;
};

}  // namespace Com::BriskoGameStudio::Logger
