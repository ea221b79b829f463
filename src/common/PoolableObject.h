#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// Base of an object the pool hands out and takes back. A fresh copy is not available until it is put away.
class PoolableObject : public engine::Component {
public:
    // Taken from the pool: in use and shown.
    virtual void OnActivate();
    // Back in the pool: hidden and free for the next caller.
    virtual void OnDeactivate();

    bool IsAvailable() const { return available; }
    // Moves the object under another parent; its anchors, position and size stay as they are.
    void SetParent(engine::GameObject& parent);

private:
    bool available = false;
};
