#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A coloured shape or picture filling its rectangle, possibly only in part: a horizontal fill shows the
// left part, a radial fill sweeps clockwise from twelve o'clock.
class Image final : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial360 };

    Image();

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    // 0..1; clamped.
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

private:
    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
};

}  // namespace engine
