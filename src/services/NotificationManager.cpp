/*
 * Forwards notification calls to a platform handler that Init creates. Each other method tests the
 * handler pointer first, so calls made too early, or after creation gave no handler, are dropped
 * or answered with null or false. Nothing is queued for a later Init.
 */
#include "services/NotificationManager.h"

#include <utility>

#include "platform/Services.h"

// The two names are handed over at creation, so a change made afterwards has no effect until Init
// runs again. Running it again replaces the handler and destroys the previous one.
void NotificationManager::Init(std::function<void()> onInitComplete) {
    localNotificationHandler = platform::Services::CreateNotificationHandler({applicationName, iconName});
    // When no handler could be created the callback is not called, and IsInitialized keeps
    // answering false.
    if (localNotificationHandler)
        localNotificationHandler->Init(std::move(onInitComplete));
}

bool NotificationManager::IsInitialized() const {
    // Having a handler is not enough: the handler must also report itself ready, which can come
    // later than the return of Init.
    return localNotificationHandler && localNotificationHandler->IsInitialized();
}

std::unique_ptr<platform::ILocalNotification> NotificationManager::ScheduleNotification(
    const std::string& title, const std::string& text, platform::LocalDateTime date) {
    // Null tells the caller that nothing was scheduled; otherwise the returned object belongs to
    // the caller.
    if (!localNotificationHandler)
        return nullptr;
    return localNotificationHandler->ScheduleNotification(title, text, date);
}

std::unique_ptr<platform::ILocalNotification> NotificationManager::ScheduleNotification(
    int notificationId, const std::string& title, const std::string& text, platform::LocalDateTime date) {
    if (!localNotificationHandler)
        return nullptr;
    return localNotificationHandler->ScheduleNotification(notificationId, title, text, date);
}

void NotificationManager::UpdateNotificationSchedule(int notificationId, const std::string& title,
                                                     const std::string& text, platform::LocalDateTime date) {
    // Without a handler the update is lost without a log entry, so callers that care should ask
    // IsInitialized first.
    if (localNotificationHandler)
        localNotificationHandler->UpdateNotificationSchedule(notificationId, title, text, date);
}

void NotificationManager::CancelScheduledNotification(int notificationId) {
    if (localNotificationHandler)
        localNotificationHandler->CancelScheduledNotification(notificationId);
}

void NotificationManager::CancelScheduledNotifications() {
    if (localNotificationHandler)
        localNotificationHandler->CancelScheduledNotifications();
}

void NotificationManager::RemoveAllNotifications() {
    if (localNotificationHandler)
        localNotificationHandler->RemoveAllNotifications();
}

void NotificationManager::RemoveDelivedNotification(int notificationId) {
    if (localNotificationHandler)
        localNotificationHandler->RemoveDelivedNotification(notificationId);
}

void NotificationManager::RemoveAllDelivedNotifications() {
    if (localNotificationHandler)
        localNotificationHandler->RemoveAllDelivedNotifications();
}

bool NotificationManager::IsScheduled(int notificationId) const {
    // False has two meanings here: the handler does not have it scheduled, or there is no handler
    // to ask.
    return localNotificationHandler && localNotificationHandler->IsScheduled(notificationId);
}

bool NotificationManager::IsDelivered(int notificationId) const {
    return localNotificationHandler && localNotificationHandler->IsDelivered(notificationId);
}
