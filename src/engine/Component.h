#pragma once

#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

// Base of every behaviour attached to a GameObject. Override the hooks you need; the engine calls them
// through the non-virtual drivers below, in hierarchy order, so an override never has to call the base.
//
// Lifetime: Awake when the component is added to an object that is active in the hierarchy (else on the
// object's first activation), OnEnable whenever it becomes active and enabled, Start once before its first
// Update, Update / LateUpdate every frame while active and enabled, OnDisable when it stops being so, and
// OnDestroy when its object is swept at the end of the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }
    RectTransform& GetRectTransform() const;

    bool IsEnabled() const { return componentState.enabled; }
    // Runs OnEnable / OnDisable when that changes whether the component is live.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return componentState.started; }

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component's object: they stop when it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { RoutineRunner::Stop(handle); }
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class Engine;

    // The drivers: each checks the component's state, then calls its hook.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    bool NeedsStart() const;
    void RunStart();
    // Once per frame each, even when the object moves in the tree while the engine walks it.
    void Tick(int frame);
    void LateTick(int frame);
    void RunDestroy();
    void RunApplicationPause(bool paused);
    bool CanRun() const;

    // Grouped so these names stay out of the way of derived classes.
    struct LifeState {
        bool enabled = true;
        bool awoken = false;
        bool started = false;
        bool live = false;  // OnEnable delivered and OnDisable not yet
        bool destroyed = false;
        int updatedFrame = -1;
        int lateUpdatedFrame = -1;
    };
    GameObject* gameObject = nullptr;
    LifeState componentState;
};

}  // namespace engine

// Component::GetComponent needs the whole GameObject.
#include "engine/GameObject.h"
