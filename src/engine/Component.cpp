/*
 * Turns changes of state into lifecycle hooks. Each Run method checks the flags in componentState,
 * updates them and only then calls its hook, so a hook that triggers the same driver again does
 * not run twice. CanRun tells whether the component may run now, while live tells whether OnEnable
 * was delivered without its OnDisable.
 */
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
    return componentState.enabled && !componentState.destroyed && !gameObject->IsDestroyed() &&
           gameObject->IsActiveInHierarchy();
}

bool Component::IsActiveAndEnabled() const {
    return CanRun();
}

void Component::SetEnabled(bool value) {
    if (componentState.enabled == value)
        return;
    // Stored first, because RunEnable and RunDisable both decide through CanRun, which reads it.
    componentState.enabled = value;
    if (value) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (componentState.awoken || componentState.destroyed)
        return;
    componentState.awoken = true;
    Awake();
}

void Component::RunEnable() {
    // Before Awake nothing is enabled.
    if (componentState.live || !componentState.awoken || !CanRun())
        return;
    // Set before OnEnable, so a hook that disables its own component still gets the matching
    // OnDisable.
    componentState.live = true;
    Engine::RequestStarts();
    OnEnable();
}

void Component::RunDisable() {
    // A hook earlier in the same walk may have brought the object back.
    if (!componentState.live || CanRun())
        return;
    componentState.live = false;
    OnDisable();
}

bool Component::NeedsStart() const {
    return !componentState.started && componentState.live && CanRun();
}

void Component::RunStart() {
    if (!NeedsStart())
        return;
    componentState.started = true;
    Start();
}

void Component::Tick(int frame) {
    if (!componentState.started || !componentState.live || !CanRun() || componentState.updatedFrame == frame)
        return;
    // Marked before Update, so a second visit in the same frame is skipped.
    componentState.updatedFrame = frame;
    Update();
}

void Component::LateTick(int frame) {
    if (!componentState.started || !componentState.live || !CanRun() ||
        componentState.lateUpdatedFrame == frame)
        return;
    componentState.lateUpdatedFrame = frame;
    LateUpdate();
}

void Component::RunDestroy() {
    if (componentState.destroyed)
        return;
    // OnDisable comes before OnDestroy, and only if CanRun is already false, as it is for a
    // destroyed or inactive object.
    RunDisable();
    componentState.destroyed = true;
    // A component that never woke gets no OnDestroy.
    if (componentState.awoken)
        OnDestroy();
}

void Component::RunApplicationPause(bool paused) {
    if (!componentState.live || !CanRun())
        return;
    OnApplicationPause(paused);
}

}  // namespace engine
