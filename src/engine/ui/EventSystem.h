#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The event router: turns one pointer's down, move, up and wheel (canvas units) into widget events. A
// pointer reaches the topmost graphic under it that takes pointers — later siblings before earlier ones,
// children before their parent, the persistent scene above the active one — skipping inactive objects,
// graphics that do not take pointers, subtrees whose group fader lets pointers through and whatever a
// clipping viewport hides. A click is a press and release on the same target without a drag; once the
// pointer moves past the drag threshold the drag handler owns it and nothing is clicked.
class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    static void Scroll(Vector2 position, Vector2 notches);

    // The object of the topmost pointer target at the point, or nullptr.
    static GameObject* Raycast(Vector2 position);
    static bool IsPointerDown();
    // Counts every press, so a press and release delivered in one frame is still seen as a press.
    static unsigned GetPressCount();

    // The first live component implementing T on the object or its nearest ancestor.
    template <class T>
    static T* FindHandler(GameObject* from) {
        for (GameObject* at = from; at != nullptr; at = at->GetParent()) {
            if (!at->IsActiveInHierarchy())
                return nullptr;
            for (int i = 0; i < at->GetComponentCount(); ++i) {
                Component* component = at->GetComponentAt(i);
                if (auto* handler = dynamic_cast<T*>(component); handler != nullptr && component->IsEnabled())
                    return handler;
            }
        }
        return nullptr;
    }

    static void Reset();
};

}  // namespace engine
