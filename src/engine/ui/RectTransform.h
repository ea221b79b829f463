#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Axis { Horizontal, Vertical };

// Where a rectangle ends up: its rect in its parent's layout space (lower-left corner, y up, before its own
// scale) and the map from that space to canvas units (canvas = offset + scale * point).
struct Placement {
    Rect rect;
    Vector2 offset;
    Vector2 scale = Vector2::One();

    constexpr Vector2 ToCanvas(Vector2 point) const { return offset + scale.Scale(point); }
    constexpr Rect CanvasRect() const {
        return {offset.x + scale.x * rect.x, offset.y + scale.y * rect.y, scale.x * rect.width,
                scale.y * rect.height};
    }
};

// The layout rectangle every object carries: anchors in the parent (0..1), pivot in the own rect (0..1),
// the pivot's offset from the anchors, the size beyond the anchors' span, and the scale. Plain data here;
// the UI layer turns it into world rectangles.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : gameObject(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    Vector2 GetPivot() const { return pivot; }
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    Vector2 GetLocalScale() const { return localScale; }

    void SetAnchorMin(Vector2 value) { Change(anchorMin, value); }
    void SetAnchorMax(Vector2 value) { Change(anchorMax, value); }
    // Both anchors at once, the usual way a builder places a rectangle.
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vector2 value) { Change(pivot, value); }
    void SetAnchoredPosition(Vector2 value) { Change(anchoredPosition, value); }
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition.y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition.x, y}); }
    void SetSizeDelta(Vector2 value) { Change(sizeDelta, value); }
    void SetSizeDeltaX(float x) { SetSizeDelta({x, sizeDelta.y}); }
    void SetSizeDeltaY(float y) { SetSizeDelta({sizeDelta.x, y}); }
    void SetLocalScale(Vector2 value) { Change(localScale, value); }
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform}); }

    // Layout math. The parent of a root object is the canvas (reference size, origin lower-left).
    // The rect in the parent's space, before this object's scale.
    Rect GetRect() const;
    // The rect in canvas units, every scale up the tree applied about its pivot.
    Rect GetWorldRect() const;
    Placement GetPlacement() const;
    // A child's placement from its parent's: the step the renderer and the hit test take down the tree.
    static Placement Place(const Placement& parent, const RectTransform& child);
    // The placement of a root object.
    static Placement Root();
    // Sets the size along one axis to exactly this, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The size the rect has now (anchors' span plus size delta).
    Vector2 GetSize() const;

    // Grows on every change, so layout and render caches can tell whether to recompute.
    unsigned GetVersion() const { return version; }
    void MarkChanged() { ++version; }

private:
    void Change(Vector2& field, Vector2 value) {
        if (field == value)
            return;
        field = value;
        ++version;
    }

    GameObject* gameObject;
    Vector2 anchorMin = Vector2::Half();
    Vector2 anchorMax = Vector2::Half();
    Vector2 pivot = Vector2::Half();
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale = Vector2::One();
    unsigned version = 0;
};

}  // namespace engine
