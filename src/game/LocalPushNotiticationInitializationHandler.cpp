/*
 * Starts the notification controller with a callback that clears old reminders, and reports
 * success without checking that it has run.
 */
#include "game/LocalPushNotiticationInitializationHandler.h"

#include "services/NotificationController.h"

engine::Routine LocalPushNotiticationInitializationHandler::Initialize() {
    NotificationController::Init([] { NotificationController::RemoveAllNotifications(); });
    SetSystemInitializationStatus(SystemInitializationStatus::Initialized);
    co_await engine::NextFrame{};
}
