#pragma once

#include <cstdint>

// The value is also the notification's id on the device, so each kind has at most one pending.
enum class NotificationType : std::int32_t {
    StageRetention = 1,
    GameModeRetention = 2,
    DayAfter = 3,
    WeekAfter = 4
};

class NotificationTypeExtension {
public:
    static int GetId(NotificationType type) { return static_cast<int>(type); }
    // The key stem of the type's texts: its name in lower case ("dayafter").
    static const char* GetKeyStem(NotificationType type);
};
