#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// One pointer's state as the event router sees it, in canvas units.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event.
    Vector2 delta;
    // Wheel notches: y > 0 is away from the user (scroll up).
    Vector2 scrollDelta;
    bool dragging = false;
};

// What a component implements to receive pointer events. The router hands each event to the first
// component implementing it on the hit object or its nearest ancestor.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that got the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Press and release on the same target, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
