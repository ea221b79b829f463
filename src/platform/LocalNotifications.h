#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {

using LocalDateTime = std::chrono::system_clock::time_point;

// One notification as scheduled.
class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    virtual int GetId() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetBody() const = 0;
    // The attached payload; the game does not use it.
    virtual std::string GetData() const = 0;
};

// The local notification service as the game sees it: notifications shown at a time, even while the game
// is closed, one per id.
class ILocalNotificationHandler {
public:
    virtual ~ILocalNotificationHandler() = default;

    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::unique_ptr<ILocalNotification> ScheduleNotification(const std::string& title,
                                                                     const std::string& text,
                                                                     LocalDateTime date) = 0;
    virtual std::unique_ptr<ILocalNotification> ScheduleNotification(int notificationId,
                                                                     const std::string& title,
                                                                     const std::string& text,
                                                                     LocalDateTime date) = 0;
    virtual void UpdateNotificationSchedule(int notificationId, const std::string& title,
                                            const std::string& text, LocalDateTime date) = 0;
    virtual void CancelScheduledNotification(int notificationId) = 0;
    virtual void CancelScheduledNotifications() = 0;
    virtual void RemoveAllNotifications() = 0;
    virtual void RemoveDelivedNotification(int notificationId) = 0;
    virtual void RemoveAllDelivedNotifications() = 0;
    virtual bool IsScheduled(int notificationId) const = 0;
    virtual bool IsDelivered(int notificationId) const = 0;
};

}  // namespace platform
