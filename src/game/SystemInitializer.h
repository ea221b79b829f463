#pragma once

#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/SystemInitializationHandler.h"

// The start-up chain: the steps run one at a time, each over as many frames as it needs, on the studio's
// routine runner. When the chain ends, after the last step or early on a failed step marked to stop it,
// AllSystemsInitializationProcessCompleted is raised once, so the game always leaves the loading screen.
class SystemInitializer {
public:
    using Steps = std::vector<std::unique_ptr<SystemInitializationHandler>>;

    explicit SystemInitializer(Steps initializableSystems);
    ~SystemInitializer();
    SystemInitializer(const SystemInitializer&) = delete;
    SystemInitializer& operator=(const SystemInitializer&) = delete;

    // The game's own chain, from the step table.
    static std::unique_ptr<SystemInitializer> CreateDefault();

    // Starts the chain and returns at once. While it runs, a second call does nothing.
    void Initialize();
    bool IsRunning() const;

    engine::Event<SystemInitializationHandler&, bool> SystemInitializationCompleted;
    // Raised last: a handler may unsubscribe, but must leave destroying the initializer to a later frame.
    engine::Event<> AllSystemsInitializationProcessCompleted;

    const Steps& GetInitializableSystems() const { return initializableSystems; }

private:
    engine::Routine InitializeAsync();

    Steps initializableSystems;
    engine::RoutineHandle chain;
};
