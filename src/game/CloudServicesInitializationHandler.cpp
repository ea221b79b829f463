/*
 * Starts the cloud services manager with this handler as its observer and turns the later
 * yes-or-no answer into the step's status; Initialize itself sets none, and the destructor takes
 * the observer off again.
 */
#include "game/CloudServicesInitializationHandler.h"

#include "services/CloudServicesManager.h"

CloudServicesInitializationHandler::~CloudServicesInitializationHandler() {
    CloudServicesManager::GetInstance().RemoveObserver(this);
}

engine::Routine CloudServicesInitializationHandler::Initialize() {
    CloudServicesManager::GetInstance().Init(this);
    co_await engine::NextFrame{};
}

void CloudServicesInitializationHandler::OnCloudServicesInitializationComplete(bool success) {
    SetSystemInitializationStatus(success ? SystemInitializationStatus::Initialized
                                          : SystemInitializationStatus::Error);
}
