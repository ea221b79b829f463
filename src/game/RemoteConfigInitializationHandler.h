#pragma once

#include "game/SystemInitializationHandler.h"
#include "services/IRemoteConfigObserver.h"

// Fetches the remote switches before the game leaves the loading screen. A network that does not answer
// must not keep the player waiting: after AnswerTimeoutSeconds the step gives up as failed and the game
// goes on with its built-in values.
class RemoteConfigInitializationHandler : public SystemInitializationHandler, public IRemoteConfigObserver {
public:
    static constexpr float AnswerTimeoutSeconds = 3.0f;

    using SystemInitializationHandler::SystemInitializationHandler;
    ~RemoteConfigInitializationHandler() override;

    engine::Routine Initialize() override;
    void OnRemoteConfigLoadComplete(bool success) override;
};
