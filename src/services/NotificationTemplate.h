#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"
#include "services/NotificationType.h"

// One kind of reminder: its id, its texts by localization key, and how long after leaving it fires.
class NotificationTemplate {
public:
    NotificationTemplate(NotificationType notificationType, std::chrono::seconds scheduleDelay)
        : notificationType(notificationType), scheduleDelay(scheduleDelay) {}

    int GetId() const { return NotificationTypeExtension::GetId(notificationType); }
    NotificationType GetNotificationType() const { return notificationType; }
    // The localized title or body; without parameters (null) the plain text, else the text with them filled
    // into its placeholders in order.
    std::string GetTitle(const std::vector<std::string>* parameters) const;
    std::string GetBody(const std::vector<std::string>* parameters) const;
    std::chrono::seconds GetScheduleDelay() const { return scheduleDelay; }
    platform::LocalDateTime GetScheduleDateFromNow() const;

    // "notification." + stem + "-title" / "-body".
    std::string GetTitleKey() const;
    std::string GetBodyKey() const;

private:
    NotificationType notificationType;
    std::chrono::seconds scheduleDelay;
};
