/*
 * Drives the start-up steps and tells listeners how they went. Initialize hands the
 * InitializeAsync routine to Coroutiner and keeps the handle in chain, which IsRunning and the
 * destructor rely on. The routine awaits RunStep for one step after another, and both of its ways
 * out log the end and raise the final event.
 */
#include "game/SystemInitializer.h"

#include "game/Coroutiner.h"
#include "game/SystemInitializationChain.h"
#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

namespace {

constexpr const char* Origin = "[SystemInitializer]: {InitializeAsync} ";

// Filled by position, so the order must follow the fields of StepTexts.
SystemInitializationChain::StepTexts TextsFor(const std::string& name) {
    std::string prefix = Origin;
    return {
        prefix + "Inicializando sistema " + name + ".",
        prefix + "Inicialização do sistema " + name + " não será realizada. O sistema " + name +
            " já está inicializado.",
        prefix + "Aguardando conclusão da inicialização do sistema " + name + "...",
        prefix +
            "O processo de inicialização dos sistemas foi interrompido devo ao erro de inicialização do "
            "sistem " +
            name + ".",
        prefix + "O sistema " + name +
            " não concluiu a inicialização a tempo. A inicialização seguirá sem ele.",
    };
}

void LogChainEnd() {
    BriskoLogger::Log(std::string(Origin) + "Concluído processo de inicialização assíncrona dos sistemas.");
}

}  // namespace

SystemInitializer::SystemInitializer(Steps steps) : initializableSystems(std::move(steps)) {}

SystemInitializer::~SystemInitializer() {
    // The chain's routine lives on the runner, which outlives us; it must not step into freed steps.
    engine::RoutineRunner::Stop(chain);
}

bool SystemInitializer::IsRunning() const {
    return engine::RoutineRunner::IsRunning(chain);
}

void SystemInitializer::Initialize() {
    BriskoLogger::Log("[SystemInitializer]: {Initialize} Iniciando processo de inicialização dos sistemas.");
    // Once the chain has ended, another call runs it again: steps that are Initialized by then are
    // skipped, and those in Error are tried once more.
    if (IsRunning())
        return;
    chain = Coroutiner::Start(InitializeAsync(), "SystemInitializer.InitializeAsync");
}

engine::Routine SystemInitializer::InitializeAsync() {
    BriskoLogger::Log(std::string(Origin) + "Iniciando processo de inicialização assíncrona dos sistemas.");
    for (const auto& step : initializableSystems) {
        if (step == nullptr)
            continue;
        auto outcome = SystemInitializationChain::Outcome::Skipped;
        co_await SystemInitializationChain::RunStep(*step, TextsFor(step->GetName()), outcome);
        // A step that was already initialized raises no event, so listeners hear only of steps run
        // in this pass.
        if (outcome == SystemInitializationChain::Outcome::Skipped)
            continue;
        // The step that stops the chain gets no SystemInitializationCompleted; listeners receive
        // the final event alone.
        if (outcome == SystemInitializationChain::Outcome::StopsChain) {
            LogChainEnd();
            AllSystemsInitializationProcessCompleted.Invoke();
            co_return;
        }
        BriskoLogger::Log(std::string(Origin) + "Inicialização do sistema " + step->GetName() +
                          " foi concluída.");
        // The flag is true for Ran and false for Failed, which includes a step that ran out of
        // time.
        SystemInitializationCompleted.Invoke(*step, outcome == SystemInitializationChain::Outcome::Ran);
    }
    LogChainEnd();
    AllSystemsInitializationProcessCompleted.Invoke();
}
