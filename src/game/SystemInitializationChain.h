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
    };

    enum class Outcome { Skipped, Ran, StopsChain };

    // Skips a step that is already initialized (no frame spent); otherwise BeforeInitialize, the step's
    // routine to its end, a wait frame by frame until the step reports, then AfterInitialize. StopsChain,
    // after the warning, when the step failed and is marked to stop the chain.
    static engine::Routine RunStep(SystemInitializationHandler& step, StepTexts texts, Outcome& outcome);
};
