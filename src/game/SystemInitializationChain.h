#pragma once

#include <string>

#include "engine/Routine.h"
#include "game/SystemInitializationHandler.h"

// The loop the initializer and a group share: one step run as the chain runs it, in the voice of whoever
// runs it.
class SystemInitializationChain {
public:
    // The messages about one step, written once per step so the frames spent waiting build no strings.
    struct StepTexts {
        std::string running;
        std::string skipped;
        std::string waiting;
        std::string stopped;
        std::string givenUp;
    };

    // A platform whose callback never comes must not hold the player on the loading screen for good: a step
    // that has not reported after this much game time counts as failed.
    static constexpr float StepTimeLimit = 10.0f;

    enum class Outcome { Skipped, Ran, Failed, StopsChain };

    // Skips a step that is already initialized (no frame spent); otherwise BeforeInitialize, the step's
    // routine to its end, a wait frame by frame until the step reports (or the time limit passes, with a
    // warning), then AfterInitialize. StopsChain, after the warning, when the step failed and is marked to
    // stop the chain.
    static engine::Routine RunStep(SystemInitializationHandler& step, StepTexts texts, Outcome& outcome);
};
