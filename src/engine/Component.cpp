#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

RectTransform& Component::GetRectTransform() const {
    return gameObject->GetRectTransform();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineRunner::Start(std::move(routine), gameObject);
}

void Component::StopAllRoutines() {
    RoutineRunner::StopAll(*gameObject);
}

bool Component::CanRun() const {
    return enabled && !destroyed && !gameObject->IsDestroyed() && gameObject->IsActiveInHierarchy();
}

bool Component::IsActiveAndEnabled() const {
    return CanRun();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    if (value) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (awoken || destroyed)
        return;
    awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (live || !awoken || !CanRun())
        return;
    live = true;
    Engine::RequestStarts();
    OnEnable();
}

void Component::RunDisable() {
    if (!live)
        return;
    live = false;
    OnDisable();
}

bool Component::NeedsStart() const {
    return !started && live && CanRun();
}

void Component::RunStart() {
    if (!NeedsStart())
        return;
    started = true;
    Start();
}

void Component::Tick() {
    if (!started || !live || !CanRun())
        return;
    Update();
}

void Component::LateTick() {
    if (!started || !live || !CanRun())
        return;
    LateUpdate();
}

void Component::RunDestroy() {
    if (destroyed)
        return;
    RunDisable();
    destroyed = true;
    if (awoken)
        OnDestroy();
}

void Component::RunApplicationPause(bool paused) {
    if (!live || !CanRun())
        return;
    OnApplicationPause(paused);
}

}  // namespace engine
