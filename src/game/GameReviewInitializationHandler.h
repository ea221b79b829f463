#pragma once

#include "game/SystemInitializationHandler.h"

// Makes the platform's review service ready. It has nothing to wait for: a platform without an in-app
// review flow is no start-up failure, the game's own rating popup stands in later.
class GameReviewInitializationHandler : public SystemInitializationHandler {
public:
    using SystemInitializationHandler::SystemInitializationHandler;

    engine::Routine Initialize() override;
};
