#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "services/NotificationTemplate.h"

// The four reminder templates and how one becomes a scheduled notification. Everything goes through the
// scene's NotificationManager and does nothing until it is initialized.
class NotificationController {
public:
    static inline const NotificationTemplate StageRetentionNotification{NotificationType::StageRetention,
                                                                        std::chrono::hours(3)};
    static inline const NotificationTemplate GameModeRetentionNotification{
        NotificationType::GameModeRetention, std::chrono::hours(3)};
    static inline const NotificationTemplate DayAfterNotification{NotificationType::DayAfter,
                                                                  std::chrono::hours(24)};
    static inline const NotificationTemplate WeekAfterNotification{NotificationType::WeekAfter,
                                                                   std::chrono::hours(24 * 7)};

    using Parameters = std::vector<std::string>;

    // Initializes the scene's manager if it exists and is not yet initialized; otherwise nothing happens
    // and the callback is not called.
    static void Init(std::function<void()> onInitComplete);
    // Either parameter list may be null.
    static void ScheduleStageRetentionNotification(const Parameters* titleParameters,
                                                   const Parameters* bodyParameters);
    static void ScheduleGameModeRetentionNotification(const Parameters* titleParameters,
                                                      const Parameters* bodyParameters);
    static void ScheduleDayAfterNotification(const Parameters* titleParameters,
                                             const Parameters* bodyParameters);
    static void ScheduleWeekAfterNotification(const Parameters* titleParameters,
                                              const Parameters* bodyParameters);
    static void RemoveAllNotifications();

private:
    static void ScheduleNotification(const NotificationTemplate& notificationTemplate,
                                     const Parameters* titleParameters, const Parameters* bodyParameters);
};
