#pragma once

#include <memory>
#include <vector>

#include "game/SystemInitializationHandler.h"

// Several steps run one after another as one step of the chain. A member that fails and is marked to stop
// ends the group early; either way the group itself reports Initialized.
class SystemInitializationGroupHandler : public SystemInitializationHandler {
public:
    SystemInitializationGroupHandler(std::string name, bool stopInitializationChainOnError,
                                     std::vector<std::unique_ptr<SystemInitializationHandler>> members);

    engine::Routine Initialize() override;

    const std::vector<std::unique_ptr<SystemInitializationHandler>>& GetSystemInitializationHandlers() const {
        return systemInitializationHandlers;
    }

private:
    std::vector<std::unique_ptr<SystemInitializationHandler>> systemInitializationHandlers;
};
