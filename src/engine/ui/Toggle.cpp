/*
 * Keeps an on/off state and its check mark in step: every change goes through Show. SetIsOn
 * notifies last, so listeners see the new state, and does nothing for an equal value.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    Show();
}

void Toggle::SetCheckmark(GameObject* object) {
    checkmark = object;
    Show();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::Show() {
    if (GameObject* mark = checkmark.Get())
        mark->SetActive(isOn);
}

}  // namespace engine
