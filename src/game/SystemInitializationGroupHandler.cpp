/*
 * Lets a list of steps stand as one step of the chain. Initialize awaits RunStep for the non-null
 * members in vector order and then sets the group's own status, so a member's failure shows in the
 * log and in that member, not in the group.
 */
#include "game/SystemInitializationGroupHandler.h"

#include "game/SystemInitializationChain.h"
#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

namespace {

constexpr const char* Origin = "[SystemInitializationGroupHandler]: {Initialize} ";

// The fields are filled by position, so the order must match StepTexts: running, skipped, waiting,
// stopped, givenUp. All are strings, so a swap would compile and log the wrong message.
SystemInitializationChain::StepTexts TextsFor(const std::string& member, const std::string& group) {
    std::string prefix = Origin;
    return {
        prefix + "Inicializando sistema " + member + " do grupo " + group + ".",
        prefix + "Inicialização do sistema " + member + " do grupo " + group +
            " não será realizada. O sistema " + member + " já está inicializado.",
        prefix + "Aguardando conclusão da inicialização do sistema " + member + " do grupo " + group + "...",
        prefix + "O processo de inicialização dos sistemas do grupo " + group +
            " foi interrompido devo ao erro de inicialização do sistem " + member + ".",
        prefix + "O sistema " + member + " do grupo " + group +
            " não concluiu a inicialização a tempo. O grupo seguirá sem ele.",
    };
}

}  // namespace

SystemInitializationGroupHandler::SystemInitializationGroupHandler(
    std::string name, bool stopInitializationChainOnError,
    std::vector<std::unique_ptr<SystemInitializationHandler>> members)
    : SystemInitializationHandler(std::move(name), stopInitializationChainOnError),
      systemInitializationHandlers(std::move(members)) {}

engine::Routine SystemInitializationGroupHandler::Initialize() {
    BriskoLogger::Log(std::string(Origin) + "Iniciando processo de inicialização do grupo de sistemas " +
                      GetName() + ".");
    // The limit on the group itself starts only after this routine ends. Three members that never
    // report can therefore hold it for about 30 seconds, 10 each.
    for (const auto& member : systemInitializationHandlers) {
        if (member == nullptr)
            continue;
        auto outcome = SystemInitializationChain::Outcome::Skipped;
        co_await SystemInitializationChain::RunStep(*member, TextsFor(member->GetName(), GetName()), outcome);
        if (outcome == SystemInitializationChain::Outcome::StopsChain)
            break;
    }
    // Reached after a break too; without it the outer chain would wait for the group until the
    // time limit.
    SetSystemInitializationStatus(SystemInitializationStatus::Initialized);
}
