#include "game/SystemInitializationChain.h"

#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Com::BriskoGameStudio::Logger::LogLevel;

engine::Routine SystemInitializationChain::RunStep(SystemInitializationHandler& step, StepTexts texts,
                                                   Outcome& outcome) {
    outcome = Outcome::Skipped;
    BriskoLogger::Log(texts.running);
    if (step.IsInitialized()) {
        BriskoLogger::LogDebug(texts.skipped);
        co_return;
    }
    step.BeforeInitialize();
    co_await step.Initialize();
    while (!step.IsFinished()) {
        if (BriskoLogger::IsLogLevelEnabled(LogLevel::Verbose))
            BriskoLogger::LogVerbose(texts.waiting);
        co_await engine::NextFrame{};
    }
    step.AfterInitialize();
    if (step.HasErrorDuringInitialization() && step.IsStopInitializationChainOnError()) {
        BriskoLogger::LogWarning(texts.stopped);
        outcome = Outcome::StopsChain;
        co_return;
    }
    outcome = Outcome::Ran;
}
