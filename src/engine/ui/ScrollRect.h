#pragma once

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Content larger than its viewport, moved by dragging or the mouse wheel and kept within bounds. The
// viewport should carry a RectMask2D so the content is clipped to it. Normalized position: x 0 shows the
// left edge, y 1 shows the top (the start of a list), y 0 the bottom.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Canvas units one wheel notch moves the content.
    static constexpr float WHEEL_STEP = 90.0f;

    Event<Vector2> onValueChanged;

    void SetContent(GameObject* object) { content = object; }
    void SetViewport(GameObject* object) { viewport = object; }
    GameObject* GetContent() const { return content.Get(); }
    void SetHorizontal(bool value) { horizontal = value; }
    void SetVertical(bool value) { vertical = value; }
    bool IsHorizontal() const { return horizontal; }
    bool IsVertical() const { return vertical; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // Moves the content the least that shows the whole of this rectangle (canvas units), as far as the
    // bounds allow: the keyboard's focus stays in view.
    void Reveal(const Rect& area);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    Rect ViewRect() const;
    // Moves the content by this much (only along the scrolling axes), clamped to the bounds.
    void MoveContent(Vector2 delta);
    void Clamp();

    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = false;
    bool vertical = true;
};

}  // namespace engine
