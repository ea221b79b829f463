#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

// An on/off switch: a click flips it, then raises onValueChanged with the new state. The check mark
// object is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool GetIsOn() const { return isOn; }
    void SetIsOn(bool value);
    // Sets the state without raising onValueChanged (the game restoring a stored setting).
    void SetIsOnWithoutNotify(bool value);

    void SetCheckmark(GameObject* object);

    void OnPointerClick(PointerEventData& data) override;

private:
    void Show();

    bool isOn = false;
    Ref<GameObject> checkmark;
};

}  // namespace engine
