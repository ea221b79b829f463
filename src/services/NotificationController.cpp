/*
 * Schedules the reminders and clears them, passing each request to the scene's
 * NotificationManager. The public Schedule methods differ only in the template they hand to the
 * private ScheduleNotification, which replaces any earlier reminder with the same id. Init has to
 * have completed first, since a request made before that is dropped and not kept for later.
 */
#include "services/NotificationController.h"

#include <utility>

#include "engine/Debug.h"
#include "services/NotificationManager.h"

void NotificationController::Init(std::function<void()> onInitComplete) {
    NotificationManager* manager = NotificationManager::GetInstance();
    // The callback is moved away only on this path; a second Init on a ready manager leaves it
    // uncalled, so callers must not wait for it.
    if (manager && !manager->IsInitialized())
        manager->Init(std::move(onInitComplete));
}

void NotificationController::ScheduleStageRetentionNotification(const Parameters* titleParameters,
                                                                const Parameters* bodyParameters) {
    ScheduleNotification(StageRetentionNotification, titleParameters, bodyParameters);
}

void NotificationController::ScheduleGameModeRetentionNotification(const Parameters* titleParameters,
                                                                   const Parameters* bodyParameters) {
    ScheduleNotification(GameModeRetentionNotification, titleParameters, bodyParameters);
}

void NotificationController::ScheduleDayAfterNotification(const Parameters* titleParameters,
                                                          const Parameters* bodyParameters) {
    ScheduleNotification(DayAfterNotification, titleParameters, bodyParameters);
}

void NotificationController::ScheduleWeekAfterNotification(const Parameters* titleParameters,
                                                           const Parameters* bodyParameters) {
    ScheduleNotification(WeekAfterNotification, titleParameters, bodyParameters);
}

void NotificationController::RemoveAllNotifications() {
    NotificationManager* manager = NotificationManager::GetInstance();
    // A missing manager is logged as an error, whereas one that exists but is not initialized is
    // passed over silently below.
    if (!manager) {
        engine::Debug::LogError("Não pode remover notificações. NotificationManager.");
        return;
    }
    if (manager->IsInitialized())
        manager->RemoveAllNotifications();
}

void NotificationController::ScheduleNotification(const NotificationTemplate& notificationTemplate,
                                                  const Parameters* titleParameters,
                                                  const Parameters* bodyParameters) {
    NotificationManager* manager = NotificationManager::GetInstance();
    if (!manager || !manager->IsInitialized())
        return;
    const int id = notificationTemplate.GetId();
    // One pending notification per kind: the previous one goes first.
    manager->CancelScheduledNotification(id);
    // Cancelling covers only the pending one; this also takes away a reminder with the same id
    // that was already shown.
    manager->RemoveDelivedNotification(id);
    // The delay counts from this call, so a three-hour reminder set at 10:00 and again at 12:00
    // fires at 15:00. The returned handle is dropped because the id is enough to cancel it later.
    manager->ScheduleNotification(id, notificationTemplate.GetTitle(titleParameters),
                                  notificationTemplate.GetBody(bodyParameters),
                                  notificationTemplate.GetScheduleDateFromNow());
}
