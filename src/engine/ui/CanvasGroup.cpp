/*
 * Clamps a group's alpha to 0..1 and answers interaction queries by walking from the object itself
 * up to its root, where one enabled, non-interactable group is enough to refuse.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsEnabled() && !group->IsInteractable())
            return false;
    }
    return true;
}

}  // namespace engine
