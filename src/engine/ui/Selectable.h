#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Base of the widgets a player presses: the interactable switch (also off when a group fader above says
// so) and the tint of the target graphic while pressed or disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable here and allowed by every group fader above.
    bool IsInteractable() const;

    // The graphic tinted while pressed or disabled: this object's own unless set; may live on another
    // object, and reads as nullptr once that object has been swept.
    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void SetPressedColor(const Color& value) { pressedColor = value; }
    void SetDisabledColor(const Color& value) { disabledColor = value; }
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    Ref<Graphic> targetGraphic;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable = true;
    bool pressed = false;
};

}  // namespace engine
