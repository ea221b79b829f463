#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/LocalNotifications.h"

namespace platform {

// Reminders in a browser page: shown through the Notification API while the page is open, once the player
// allowed notifications. Asked for at the player's first tap or key after Init (browsers ask only then);
// when they are not allowed nothing is shown, and the log says so once. A page cannot show anything once it
// is closed, so a reminder due then is not shown.
class WebNotificationHandler : public ILocalNotificationHandler {
public:
    explicit WebNotificationHandler(std::string applicationName);
    ~WebNotificationHandler() override;

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized; }
    std::unique_ptr<ILocalNotification> ScheduleNotification(const std::string& title,
                                                             const std::string& text,
                                                             LocalDateTime date) override;
    std::unique_ptr<ILocalNotification> ScheduleNotification(int notificationId, const std::string& title,
                                                             const std::string& text,
                                                             LocalDateTime date) override;
    void UpdateNotificationSchedule(int notificationId, const std::string& title, const std::string& text,
                                    LocalDateTime date) override;
    void CancelScheduledNotification(int notificationId) override;
    void CancelScheduledNotifications() override;
    void RemoveAllNotifications() override;
    void RemoveDelivedNotification(int notificationId) override;
    void RemoveAllDelivedNotifications() override;
    bool IsScheduled(int notificationId) const override;
    bool IsDelivered(int notificationId) const override;

private:
    std::string applicationName;
    bool initialized = false;
    int nextId = 1;
    std::map<int, bool> scheduled;
};

}  // namespace platform
