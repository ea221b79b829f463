/*
 * Tracks whether a widget is pressed and turns that, with its interactable state, into a tint on
 * the target graphic. The tint is applied on each change and again every LateUpdate, which picks
 * up changes made in group faders above.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (targetGraphic.GetObjectId() == 0)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value)
        pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // ApplyTint touches just the current graphic, so the old one would otherwise keep its pressed
    // or disabled tint.
    if (Graphic* old = targetGraphic.Get())
        old->SetTint(Color::White());
    targetGraphic = graphic;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise it would still count as pressed when enabled again.
    pressed = false;
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr)
        return;
    if (!IsInteractable())
        graphic->SetTint(disabledColor);
    else
        graphic->SetTint(pressed ? pressedColor : Color::White());
}

}  // namespace engine
