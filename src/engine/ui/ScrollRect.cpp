/*
 * Scrolls a content object behind a viewport by shifting the content's anchored position. Drags,
 * wheel steps and Reveal all go through MoveContent, which shifts, clamps to the bounds and raises
 * onValueChanged; SetNormalizedPosition computes its own shift instead. The normalized position
 * isn't stored: it is worked out from the two rectangles whenever it is asked for. Without a
 * viewport object, this object's own rectangle takes its place.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

Rect ScrollRect::ViewRect() const {
    if (GameObject* view = viewport.Get())
        return view->GetRectTransform().GetRect();
    return GetRectTransform().GetRect();
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    GameObject* object = GetContent();
    if (object == nullptr)
        return Vector2::Zero();
    Rect view = ViewRect();
    Rect box = object->GetRectTransform().GetRect();
    Vector2 position;
    float spareX = box.width - view.width;
    float spareY = box.height - view.height;
    // The share of the spare length hidden before the view's lower edge. With a view 400 high at y
    // 0 and content 1000 high at y -150, the spare is 600 and y is 150 / 600 = 0.25.
    position.x = spareX > 0.0f ? std::clamp((view.x - box.x) / spareX, 0.0f, 1.0f) : 0.0f;
    // Content that fits shows its top.
    position.y = spareY > 0.0f ? std::clamp((view.y - box.y) / spareY, 0.0f, 1.0f) : 1.0f;
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    GameObject* object = GetContent();
    if (object == nullptr)
        return;
    Vector2 before = GetNormalizedPosition();
    Rect view = ViewRect();
    Rect box = object->GetRectTransform().GetRect();
    Vector2 shift;
    // Solves the formula above for the content's edge: 0.25 of a spare 600 puts it 150 below the
    // view's. An axis that is off or whose content fits keeps a zero shift.
    if (horizontal && box.width > view.width)
        shift.x = (view.x - std::clamp(position.x, 0.0f, 1.0f) * (box.width - view.width)) - box.x;
    if (vertical && box.height > view.height)
        shift.y = (view.y - std::clamp(position.y, 0.0f, 1.0f) * (box.height - view.height)) - box.y;
    RectTransform& rect = object->GetRectTransform();
    rect.SetAnchoredPosition(rect.GetAnchoredPosition() + shift);
    Vector2 after = GetNormalizedPosition();
    if (!(after == before))
        onValueChanged.Invoke(after);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({GetNormalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, GetNormalizedPosition().y});
}

// The area is compared with world rectangles, so it must be given in world space.
void ScrollRect::Reveal(const Rect& area) {
    GameObject* shown = viewport.Get();
    Rect view =
        shown != nullptr ? shown->GetRectTransform().GetWorldRect() : GetRectTransform().GetWorldRect();
    Vector2 delta;
    if (vertical) {
        // An area past both ends is lined up with the lower edge, as that test comes first.
        if (area.y < view.y)
            delta.y = view.y - area.y;
        else if (area.YMax() > view.YMax())
            delta.y = view.YMax() - area.YMax();
    }
    if (horizontal) {
        if (area.x < view.x)
            delta.x = view.x - area.x;
        else if (area.XMax() > view.XMax())
            delta.x = view.XMax() - area.XMax();
    }
    if (!(delta == Vector2::Zero()))
        MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* object = GetContent();
    if (object == nullptr)
        return;
    Vector2 before = GetNormalizedPosition();
    RectTransform& rect = object->GetRectTransform();
    rect.SetAnchoredPosition(rect.GetAnchoredPosition() +
                             Vector2{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f});
    // Clamp reads the moved rectangle, so it must follow the shift. It doesn't check the content
    // for null and relies on the check above.
    Clamp();
    Vector2 after = GetNormalizedPosition();
    if (!(after == before))
        onValueChanged.Invoke(after);
}

// Keeps the content covering the viewport: no gap at either end.
void ScrollRect::Clamp() {
    GameObject* object = GetContent();
    Rect view = ViewRect();
    Rect box = object->GetRectTransform().GetRect();
    Vector2 shift;
    // The size test also keeps std::clamp's limits in order. Content that fits is pinned to the
    // left and top.
    if (box.width > view.width)
        shift.x = std::clamp(box.x, view.XMax() - box.width, view.x) - box.x;
    else
        shift.x = view.x - box.x;
    if (box.height > view.height)
        shift.y = std::clamp(box.y, view.YMax() - box.height, view.y) - box.y;
    else
        shift.y = (view.YMax() - box.height) - box.y;
    if (!horizontal)
        shift.x = 0.0f;
    if (!vertical)
        shift.y = 0.0f;
    RectTransform& rect = object->GetRectTransform();
    rect.SetAnchoredPosition(rect.GetAnchoredPosition() + shift);
}

// Nothing to set up: each drag event brings its own delta.
void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& data) {
    MoveContent(data.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& data) {
    // Wheel up shows what is above: the content moves down.
    MoveContent({-data.scrollDelta.x * WHEEL_STEP, -data.scrollDelta.y * WHEEL_STEP});
}

}  // namespace engine
