/*
 * Filters messages by severity and passes the accepted ones to the engine log. The level methods
 * all go through Write, which asks IsLogLevelEnabled, and that loads the settings asset on first
 * need and caches its build level. The conditional variants check for a development build first
 * and then take the same path, so a message there still has to pass the filter.
 */
#include "persistence/BriskoLogger.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Com::BriskoGameStudio::Logger {

bool BriskoLogger::IsLogLevelEnabled(LogLevel level) {
    if (!settings) {
        settings = engine::Resources::Load<BriskoLoggerSettings>(LoggerSettingsPath);
        if (settings) {
            logLevel = settings->GetLogLevelInBuild();
        } else {
            // Nothing is kept, so every filtered call tries again and says so again.
            engine::Debug::LogWarning(
                "[BriskoLogger]: {IsLogLevelEnabled} Arquivo de configuracao NAO foi encontrado. LogLevel "
                "'Warning' será utilizado como fallback.");
            logLevel = LogLevel::Warning;
        }
    }
    // Lower numbers are more severe: with Warning (2) in force, Error (1) passes because 2 >= 1,
    // while Log (3) is dropped.
    return static_cast<int>(logLevel) >= static_cast<int>(level);
}

void BriskoLogger::Reset() {
    settings.reset();
    // The next filtered call overwrites this, either from the asset or with the fallback.
    logLevel = LogLevel::Warning;
}

void BriskoLogger::Write(LogLevel level, std::string_view message) {
    if (!IsLogLevelEnabled(level))
        return;
    switch (level) {
        case LogLevel::Error:
            engine::Debug::LogError(message);
            break;
        case LogLevel::Warning:
            engine::Debug::LogWarning(message);
            break;
        // Log, Debug and Verbose share the engine's plain log; the distinction between them
        // matters only to the filter above.
        default:
            engine::Debug::Log(message);
            break;
    }
}

void BriskoLogger::LogVerbose(std::string_view message) {
    Write(LogLevel::Verbose, message);
}
void BriskoLogger::LogDebug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void BriskoLogger::Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void BriskoLogger::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void BriskoLogger::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

// The desktop game has no separate editor: a development build stands for both.
void BriskoLogger::LogIfEditor(std::string_view message) {
    // Tested before the level, so outside a development build the call returns without loading the
    // settings.
    if (engine::Application::IsDevelopmentBuild())
        Log(message);
}
void BriskoLogger::LogIfEditorOrDevelopmentBuild(std::string_view message) {
    if (engine::Application::IsDevelopmentBuild())
        Log(message);
}
void BriskoLogger::LogWarningIfEditor(std::string_view message) {
    if (engine::Application::IsDevelopmentBuild())
        LogWarning(message);
}
void BriskoLogger::LogWarningIfEditorOrDevelopmentBuild(std::string_view message) {
    if (engine::Application::IsDevelopmentBuild())
        LogWarning(message);
}
void BriskoLogger::LogErrorIfEditor(std::string_view message) {
    if (engine::Application::IsDevelopmentBuild())
        LogError(message);
}
void BriskoLogger::LogErrorIfEditorOrDevelopmentBuild(std::string_view message) {
    if (engine::Application::IsDevelopmentBuild())
        LogError(message);
}

std::string BriskoLogger::FormatWithColor(std::string_view message, LogColor color) {
    // Outside development builds the text stays free of tags.
    if (!engine::Application::IsDevelopmentBuild())
        return std::string(message);
    // Room for six hex digits and the terminator. Each component is 8 bits wide and so prints as
    // exactly two digits: {255, 235, 4} gives "FFEB04".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", color.r, color.g, color.b);
    return "<color=#" + std::string(hex) + ">" + std::string(message) + "</color>";
}

}  // namespace Com::BriskoGameStudio::Logger
