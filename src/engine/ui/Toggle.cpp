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
    checkmark = object != nullptr ? object->GetId() : 0;
    Show();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::Show() {
    if (GameObject* mark = GameObject::FromId(checkmark))
        mark->SetActive(isOn);
}

}  // namespace engine
