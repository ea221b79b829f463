#pragma once

#include <string_view>

#include "engine/Routine.h"
#include "engine/SceneSingleton.h"

// The studio's routine runner: a hidden object, made on first use and kept across scene loads, that owns
// routines no scene object should (the start-up chain). Execute answers whether the routine started; a
// null routine or a runner that is being torn down gets a warning in the engine log instead.
class Coroutiner : public engine::SceneSingleton<Coroutiner> {
public:
    static constexpr const char* ObjectName = "Coroutiner";

    // The routine's text names it in the warning.
    static bool Execute(engine::Routine routine, std::string_view routineText = "routine");
    // The same, handing back the handle to stop it with; invalid when it did not start.
    static engine::RoutineHandle Start(engine::Routine routine, std::string_view routineText = "routine");

private:
    static Coroutiner* GetOrCreate();
};
