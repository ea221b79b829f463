#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle (left is
// the minimum). The fill object stretches from the left to the value; the handle sits on it.
class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;

    float GetValue() const { return value; }
    // Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float newValue);
    // The same without the event, for the game showing a stored value.
    void SetValueWithoutNotify(float newValue);
    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    void SetMinValue(float newValue);
    void SetMaxValue(float newValue);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool newValue);
    // 0..1 within the range.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void SetFillRect(GameObject* object);
    void SetHandleRect(GameObject* object);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Constrain(float v) const;
    void Set(float newValue, bool notify);
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<GameObject> fill;
    Ref<GameObject> handle;
};

}  // namespace engine
