/*
 * Keeps a number within a range and places the fill and handle to match. Pointer input becomes a
 * 0..1 share of the slider's width, then a value, and like the other setters ends in Set, which
 * constrains, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

float Slider::Constrain(float v) const {
    // The setters allow a minimum above the maximum, and std::clamp needs its limits in order.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Set(float newValue, bool notify) {
    float constrained = Constrain(newValue);
    bool changed = constrained != value;
    value = constrained;
    // Redrawn even when the value is unchanged, since a new range moves its place. Listeners run
    // after this and see the updated visuals.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::SetMinValue(float newValue) {
    minValue = newValue;
    // Setting the current value again pulls it into the new range and raises the event if that
    // changed it.
    Set(value, true);
}

void Slider::SetMaxValue(float newValue) {
    maxValue = newValue;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool newValue) {
    wholeNumbers = newValue;
    Set(value, true);
}

float Slider::GetNormalizedValue() const {
    // Avoids dividing by zero. A reversed range still works: 7 between 10 and 0 gives -3 / -10 =
    // 0.3.
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(GameObject* object) {
    fill = object;
    UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* object) {
    handle = object;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    Rect area = GetRectTransform().GetWorldRect();
    if (area.width <= 0.0f)
        return;
    // A press at x 150 on a slider from 100 to 300 gives 0.25; positions past the ends are
    // clamped.
    SetNormalizedValue((data.position.x - area.x) / area.width);
}

void Slider::UpdateVisuals() {
    float t = GetNormalizedValue();
    if (GameObject* object = fill.Get()) {
        RectTransform& rect = object->GetRectTransform();
        rect.SetAnchors({0.0f, 0.0f}, {t, 1.0f});
        rect.SetSizeDeltaX(0.0f);
        rect.SetAnchoredPositionX(0.0f);
    }
    if (GameObject* object = handle.Get()) {
        RectTransform& rect = object->GetRectTransform();
        rect.SetAnchors({t, 0.5f}, {t, 0.5f});
        rect.SetAnchoredPositionX(0.0f);
    }
}

}  // namespace engine
