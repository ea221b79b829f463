#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick for a press and release on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
