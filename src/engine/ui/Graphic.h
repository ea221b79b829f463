#pragma once

#include "engine/Component.h"
#include "engine/IAlphaTarget.h"
#include "engine/ui/Color.h"

namespace engine {

// Anything the canvas draws in its object's rectangle. A graphic that takes pointers (the default) is a
// target for taps and blocks what lies under it; one that does not is looked through.
class Graphic : public Component, public IAlphaTarget {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // A multiplier a widget applies for its pressed or disabled look, kept apart from the colour the game
    // sets.
    const Color& GetTint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }

private:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
