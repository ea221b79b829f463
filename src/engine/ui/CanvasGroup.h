#pragma once

#include "engine/Component.h"
#include "engine/IAlphaTarget.h"

namespace engine {

// The group fader: multiplies the alpha of everything below its object, and can make the whole subtree
// ignore pointers (a fading popup that must not be tapped) or look through it.
class CanvasGroup final : public Component, public IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // False: pointers pass through the subtree to what lies under it.
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // Whether widgets under this object may be used: every group above must allow it.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
