/*
 * Computes rectangles by recursing up to the root, whose parent is the canvas at its reference
 * size. GetRect follows the layout without scales, while GetPlacement also carries the map to
 * canvas units. Results are not cached here, so each call walks all the ancestors.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// In a parent 400 wide, anchors 0 to 1, size delta -20 and a centred pivot give width 380, pivot
// point 200 and left edge 10.
Rect LocalRect(const Rect& parent, const RectTransform& child, Vector2* pivotPoint) {
    Vector2 anchorMin = child.GetAnchorMin();
    Vector2 anchorMax = child.GetAnchorMax();
    Vector2 pivot = child.GetPivot();
    Vector2 from{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 to{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size = (to - from) + child.GetSizeDelta();
    Vector2 at = from + (to - from).Scale(pivot) + child.GetAnchoredPosition();
    if (pivotPoint != nullptr)
        *pivotPoint = at;
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace

Placement RectTransform::Root() {
    return {{0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT}, Vector2::Zero(), Vector2::One()};
}

Placement RectTransform::Place(const Placement& parent, const RectTransform& child) {
    Vector2 at;
    Placement placement;
    placement.rect = LocalRect(parent.rect, child, &at);
    Vector2 k = child.GetLocalScale();
    // Scaling about the pivot: the pivot stays where it is, everything else moves towards it.
    placement.offset = parent.offset + parent.scale.Scale(at.Scale({1.0f - k.x, 1.0f - k.y}));
    // For a root with its pivot at 100 and scale 0.5, the offset is 50: point 100 maps to 50 + 50
    // = 100 and stays, while point 200 moves to 150.
    placement.scale = parent.scale.Scale(k);
    return placement;
}

Placement RectTransform::GetPlacement() const {
    const GameObject* parent = gameObject->GetParent();
    return Place(parent != nullptr ? parent->GetRectTransform().GetPlacement() : Root(), *this);
}

Rect RectTransform::GetRect() const {
    const GameObject* parent = gameObject->GetParent();
    Rect parentRect = parent != nullptr ? parent->GetRectTransform().GetRect() : Root().rect;
    return LocalRect(parentRect, *this, nullptr);
}

Rect RectTransform::GetWorldRect() const {
    return GetPlacement().CanvasRect();
}

Vector2 RectTransform::GetSize() const {
    Rect r = GetRect();
    return {r.width, r.height};
}

// Solves the size formula for the delta: in a parent 400 wide, anchors 0.25 to 0.75 span 200, so a
// size of 300 needs a delta of 100. If the parent is resized later, the size changes again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const GameObject* parent = gameObject->GetParent();
    Rect parentRect = parent != nullptr ? parent->GetRectTransform().GetRect() : Root().rect;
    if (axis == Axis::Horizontal)
        SetSizeDeltaX(size - parentRect.width * (anchorMax.x - anchorMin.x));
    else
        SetSizeDeltaY(size - parentRect.height * (anchorMax.y - anchorMin.y));
}

}  // namespace engine
