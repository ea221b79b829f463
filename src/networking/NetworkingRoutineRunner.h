#pragma once

#include "engine/Routine.h"

namespace Com::BriskoGameStudio::Networking {

// The package's own runner: a hidden object, made on first use, that owns the request routines. It is
// kept across scene loads, so a post in flight is not cut off by leaving a scene.
class NetworkingRoutineRunner {
public:
    static engine::RoutineHandle Start(engine::Routine routine);
};

}  // namespace Com::BriskoGameStudio::Networking
