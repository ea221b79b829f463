#pragma once

#include "game/SystemInitializationHandler.h"

// Makes the reminders ready and clears those left from the last run; nothing to wait for.
class LocalPushNotiticationInitializationHandler : public SystemInitializationHandler {
public:
    using SystemInitializationHandler::SystemInitializationHandler;

    engine::Routine Initialize() override;
};
