#include "networking/NetworkingRoutineRunner.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Com::BriskoGameStudio::Networking {

engine::RoutineHandle NetworkingRoutineRunner::Start(engine::Routine routine) {
    // A weak handle, because an engine reset (or a test) may sweep the object away.
    static engine::Ref<engine::GameObject> runner;
    if (runner.GetAlive() == nullptr) {
        engine::GameObject& object = engine::GameObject::Create("[HTTPRequester]");
        engine::GameObject::DontDestroyOnLoad(object);
        runner = object;
    }
    return engine::RoutineRunner::Start(std::move(routine), runner.Get());
}

}  // namespace Com::BriskoGameStudio::Networking
