#pragma once

#include "game/SystemInitializationHandler.h"
#include "services/ICloudServicesObserver.h"

// Brings up analytics and the crash reporter; done when their dependency check answers.
class CloudServicesInitializationHandler : public SystemInitializationHandler, public ICloudServicesObserver {
public:
    using SystemInitializationHandler::SystemInitializationHandler;
    ~CloudServicesInitializationHandler() override;

    engine::Routine Initialize() override;
    void OnCloudServicesInitializationComplete(bool success) override;
};
