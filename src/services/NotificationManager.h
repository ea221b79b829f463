/*
 * Puts one platform handler behind the same interface that handler implements, so code written
 * against ILocalNotificationHandler can be given the manager instead. Init creates the handler and
 * the remaining overrides pass their arguments on to it unchanged.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/SceneSingleton.h"
#include "platform/LocalNotifications.h"

// The scene's access point to the desktop notification service. Until Init every operation does nothing,
// answers null or false.
class NotificationManager : public engine::SceneSingleton<NotificationManager>,
                            public platform::ILocalNotificationHandler {
public:
    // Designer values: how the reminders present themselves on the desktop.
    std::string applicationName = "Sorabi";
    std::string iconName = "sorabi";

    // Set the two names above before calling this, since they are read here.
    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override;
    // Takes no id from the caller; use the overload below when the notification must be cancelled
    // or looked up by a known number.
    std::unique_ptr<platform::ILocalNotification> ScheduleNotification(const std::string& title,
                                                                       const std::string& text,
                                                                       platform::LocalDateTime date) override;
    std::unique_ptr<platform::ILocalNotification> ScheduleNotification(int notificationId,
                                                                       const std::string& title,
                                                                       const std::string& text,
                                                                       platform::LocalDateTime date) override;
    void UpdateNotificationSchedule(int notificationId, const std::string& title, const std::string& text,
                                    platform::LocalDateTime date) override;
    void CancelScheduledNotification(int notificationId) override;
    void CancelScheduledNotifications() override;
    void RemoveAllNotifications() override;
    void RemoveDelivedNotification(int notificationId) override;
    void RemoveAllDelivedNotifications() override;
    bool IsScheduled(int notificationId) const override;
    bool IsDelivered(int notificationId) const override;

    // Null until Init has created a handler. The pointer is only borrowed and dangles once Init
    // runs again or the manager is destroyed.
    platform::ILocalNotificationHandler* GetHandler() const { return localNotificationHandler.get(); }

private:
    // Sole owner of the handler. No separate flag is kept, so a new forwarding method must test
    // this pointer before using it.
    std::unique_ptr<platform::ILocalNotificationHandler> localNotificationHandler;
};
