// The start-up steps as the designer set them: one row per step, in the order they run. A new step is a
// new row; a step that needs more than its name and stop mark gets its own maker.
#include <memory>
#include <string>

#include "game/CloudServicesInitializationHandler.h"
#include "game/GameReviewInitializationHandler.h"
#include "game/LocalPushNotiticationInitializationHandler.h"
#include "game/RemoteConfigInitializationHandler.h"
#include "game/SocialInitializationHandler.h"
#include "game/SystemInitializer.h"

namespace {

using MakeStep = std::unique_ptr<SystemInitializationHandler> (*)(std::string name, bool stopOnError);

template <class Step>
std::unique_ptr<SystemInitializationHandler> Make(std::string name, bool stopOnError) {
    return std::make_unique<Step>(std::move(name), stopOnError);
}

struct StepRow {
    const char* name;
    // Nothing the game starts is worth keeping the player out: no step stops the chain.
    bool stopInitializationChainOnError;
    MakeStep make;
};

// Remote configuration must come before the end, the first-run shortcut reads it.
constexpr StepRow StartupSteps[] = {
    {"CloudServicesInitialization", false, Make<CloudServicesInitializationHandler>},
    {"RemoteConfigInitialization", false, Make<RemoteConfigInitializationHandler>},
    {"SocialInitialization", false, Make<SocialInitializationHandler>},
    {"LocalPushNotificationInitialization", false, Make<LocalPushNotiticationInitializationHandler>},
    {"GameReviewInitialization", false, Make<GameReviewInitializationHandler>},
};

}  // namespace

std::unique_ptr<SystemInitializer> SystemInitializer::CreateDefault() {
    Steps steps;
    for (const StepRow& row : StartupSteps)
        steps.push_back(row.make(row.name, row.stopInitializationChainOnError));
    return std::make_unique<SystemInitializer>(std::move(steps));
}
