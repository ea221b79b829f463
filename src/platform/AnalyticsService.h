#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One named value of an event: text, a whole number or a double, in the order the caller gives them.
struct AnalyticsParameter {
    std::string_view name;
    std::variant<std::string_view, std::int64_t, double> value;
};

// What the analytics and crash services report from their start-up check.
enum class DependencyStatus { Available, Unwritable };

class DependencyStatusExtension {
public:
    // The name the logs give the status.
    static const char* GetName(DependencyStatus status);
};

// The analytics service and its crash reporter, as the game layers see them.
class IAnalyticsService {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~IAnalyticsService() = default;

    // Checks what the services need; the answer arrives on the main thread in a later frame.
    virtual void CheckDependencies(DependencyCallback onComplete) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetCrashUserId(std::string_view userId) = 0;
    // A caught error, kept as a non-fatal report.
    virtual void RecordException(std::string_view what) = 0;
    // Everything logged so far is on disk when this returns.
    virtual void Flush() = 0;
};

}  // namespace platform
