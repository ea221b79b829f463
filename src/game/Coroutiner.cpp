/*
 * Starts routines on one shared runner object that survives scene changes. Execute is Start
 * reduced to a yes or no. Start checks the routine before it asks for the runner, so a null
 * routine does not bring the object into being.
 */
#include "game/Coroutiner.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"

Coroutiner* Coroutiner::GetOrCreate() {
    if (Coroutiner* runner = GetInstance())
        return runner;
    engine::GameObject& object = engine::GameObject::Create(ObjectName);
    // Without this a scene load would destroy the object and stop the routines running on it.
    engine::GameObject::DontDestroyOnLoad(object);
    return &object.AddComponent<Coroutiner>();
}

bool Coroutiner::Execute(engine::Routine routine, std::string_view routineText) {
    return Start(std::move(routine), routineText).IsValid();
}

engine::RoutineHandle Coroutiner::Start(engine::Routine routine, std::string_view routineText) {
    if (!routine.IsValid()) {
        engine::Debug::LogWarning(
            "[Coroutiner]: {Execute} Não foi possível iniciar coroutine. Rotina NÃO deve ser nula.");
        return {};
    }
    Coroutiner* runner = GetOrCreate();
    // Destroyed this frame and not yet swept: a routine started on it would be stopped with it.
    if (runner == nullptr || runner->GetGameObject().IsDestroyed()) {
        engine::Debug::LogWarning("[Coroutiner]: {Execute} Não foi possível iniciar coroutine: " +
                                  std::string(routineText));
        // An empty handle is the failure answer that Execute turns into false.
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}
