/*
 * Turns raw pointer positions into handler calls, using one shared press state that lives from
 * PointerDown to PointerUp. A press raycasts the scenes and records which objects may later
 * receive the up, click and drag; moves and the release then go to those recorded objects, not to
 * whatever is under the pointer. Handlers can destroy objects, so targets are kept as ids and
 * looked up again before each call. Wheel events bypass this state.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

struct PointerState {
    bool down = false;
    PointerEventData data;
    // Weak references: a handler's object may die between press and release.
    GameObject::Id pressed = 0;
    GameObject::Id clickTarget = 0;
    GameObject::Id dragTarget = 0;
    GameObject::Id pressHit = 0;
};

PointerState& State() {
    static PointerState state;
    return state;
}

// Depth-first search in reverse drawing order: children from last to first, then the object
// itself. Placement is computed on the way down, because each rectangle depends on its parent's.
GameObject* HitNode(GameObject& object, const Placement& parent, Vector2 point) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return nullptr;
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsEnabled() && !group->GetBlocksRaycasts())
        return nullptr;
    Placement placement = RectTransform::Place(parent, object.GetRectTransform());
    bool inside = placement.CanvasRect().Contains(point);
    // Only an enabled mask cuts off the children here; without one, a child that sticks out of its
    // parent's rectangle can still be hit.
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->IsEnabled() && !inside)
        return nullptr;
    for (int i = object.GetChildCount() - 1; i >= 0; --i) {
        if (GameObject* hit = HitNode(*object.GetChild(i), placement, point))
            return hit;
    }
    if (!inside)
        return nullptr;
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(object.GetComponentAt(i));
        if (graphic != nullptr && graphic->IsEnabled() && graphic->IsRaycastTarget())
            return &object;
    }
    return nullptr;
}

GameObject* HitScene(const Scene& scene, Vector2 point) {
    for (int i = scene.GetRootCount() - 1; i >= 0; --i) {
        if (GameObject* root = scene.GetRoot(i)) {
            if (GameObject* hit = HitNode(*root, RectTransform::Root(), point))
                return hit;
        }
    }
    return nullptr;
}

// Resolves a stored id at the moment of use and gives nullptr for 0 targets or dead objects. The
// search starts again at that object, so a handler disabled since the press is skipped.
template <class T>
T* HandlerOf(GameObject::Id id) {
    GameObject* object = GameObject::FromId(id);
    return object != nullptr && !object->IsDestroyed() ? EventSystem::FindHandler<T>(object) : nullptr;
}

// The object that owns the handler component, as a weak reference.
template <class T>
GameObject::Id OwnerOf(T* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component != nullptr ? component->GetGameObject().GetId() : 0;
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 position) {
    if (GameObject* hit = HitScene(Engine::GetPersistentScene(), position))
        return hit;
    return HitScene(Engine::GetActiveScene(), position);
}

bool EventSystem::IsPointerDown() {
    return State().down;
}

namespace {
// Kept apart from PointerState, so neither a new press nor Reset sets the count back.
unsigned& PressCount() {
    static unsigned count = 0;
    return count;
}
}  // namespace

unsigned EventSystem::GetPressCount() {
    return PressCount();
}

void EventSystem::PointerDown(Vector2 position) {
    PointerState& s = State();
    // A second press without a release first finishes the earlier one, so its up and end-drag
    // handlers still run.
    if (s.down)
        PointerUp(s.data.position);
    s = PointerState{};
    s.down = true;
    ++PressCount();
    s.data.position = position;
    s.data.pressPosition = position;
    GameObject* hit = Raycast(position);
    if (hit == nullptr)
        return;
    s.pressHit = hit->GetId();
    // The click target is recorded before OnPointerDown runs, as that handler may change or
    // destroy the hit object.
    s.clickTarget = OwnerOf(FindHandler<IPointerClickHandler>(hit));
    if (auto* handler = FindHandler<IPointerDownHandler>(hit)) {
        s.pressed = OwnerOf(handler);
        handler->OnPointerDown(s.data);
    }
}

void EventSystem::PointerMove(Vector2 position) {
    PointerState& s = State();
    if (!s.down)
        return;
    s.data.delta = position - s.data.position;
    s.data.position = position;
    if (!s.data.dragging) {
        Vector2 moved = position - s.data.pressPosition;
        // Distance is measured from the press point, not the last move, so slow movement adds up:
        // an offset of (6, 8) is exactly 10 and starts the drag.
        if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD)
            return;
        s.data.dragging = true;
        // Dragging is not clicking, whatever lies under the release.
        s.clickTarget = 0;
        // The drag handler is sought from the object first pressed, even if the pointer has
        // already left it. With no handler found the gesture still counts as a drag, and so cannot
        // click.
        if (GameObject* hit = GameObject::FromId(s.pressHit)) {
            if (auto* drag = FindHandler<IDragHandler>(hit)) {
                s.dragTarget = OwnerOf(drag);
                if (auto* begin = HandlerOf<IBeginDragHandler>(s.dragTarget))
                    begin->OnBeginDrag(s.data);
                // The press-to-here movement counts as the first drag step.
                s.data.delta = position - s.data.pressPosition;
            }
        }
    }
    if (auto* drag = HandlerOf<IDragHandler>(s.dragTarget))
        drag->OnDrag(s.data);
}

void EventSystem::PointerUp(Vector2 position) {
    PointerState& s = State();
    if (!s.down)
        return;
    // The release position is run through as a last move, so a jump past the threshold at release
    // becomes a drag and cancels the click. This must precede clearing down, or PointerMove would
    // return at once.
    PointerMove(position);
    s.down = false;
    s.data.position = position;
    s.data.delta = Vector2::Zero();
    if (s.data.dragging) {
        if (auto* end = HandlerOf<IEndDragHandler>(s.dragTarget))
            end->OnEndDrag(s.data);
    }
    if (auto* up = HandlerOf<IPointerUpHandler>(s.pressed))
        up->OnPointerUp(s.data);
    if (s.clickTarget != 0) {
        // The raycast comes after the up handler, so it sees any change that handler made. Owners
        // are compared rather than hit objects: pressing a button's label and releasing on its
        // background still clicks.
        GameObject* hit = Raycast(position);
        auto* click = hit != nullptr ? FindHandler<IPointerClickHandler>(hit) : nullptr;
        if (click != nullptr && OwnerOf(click) == s.clickTarget)
            click->OnPointerClick(s.data);
    }
    s.pressed = s.clickTarget = s.dragTarget = s.pressHit = 0;
}

void EventSystem::Scroll(Vector2 position, Vector2 notches) {
    GameObject* hit = Raycast(position);
    if (hit == nullptr)
        return;
    if (auto* handler = FindHandler<IScrollHandler>(hit)) {
        PointerEventData data;
        data.position = position;
        data.scrollDelta = notches;
        handler->OnScroll(data);
    }
}

void EventSystem::Reset() {
    // Drops a press in progress without sending up or end-drag events.
    State() = PointerState{};
}

}  // namespace engine
