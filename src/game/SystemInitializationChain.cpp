/*
 * Takes a single step from the skip check to its outcome, which the caller reads from its own
 * variable after awaiting the routine. The step's routine is awaited first; its status is then
 * polled once a frame.
 */
#include "game/SystemInitializationChain.h"

#include "engine/Time.h"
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
    // Counts from the end of the step's routine, so frames spent inside Initialize do not use up
    // the limit.
    float waited = 0.0f;
    bool givenUp = false;
    while (!step.IsFinished()) {
        if (waited >= StepTimeLimit) {
            BriskoLogger::LogWarning(texts.givenUp);
            givenUp = true;
            break;
        }
        if (BriskoLogger::IsLogLevelEnabled(LogLevel::Verbose))
            BriskoLogger::LogVerbose(texts.waiting);
        co_await engine::NextFrame{};
        waited += engine::Time::GetDeltaTime();
    }
    step.AfterInitialize();
    // A step that timed out has not reported Error, so givenUp must count as a failure by itself.
    bool failed = givenUp || step.HasErrorDuringInitialization();
    if (failed && step.IsStopInitializationChainOnError()) {
        BriskoLogger::LogWarning(texts.stopped);
        outcome = Outcome::StopsChain;
        co_return;
    }
    outcome = failed ? Outcome::Failed : Outcome::Ran;
}
