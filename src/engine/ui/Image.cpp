/*
 * Replaces a null sprite with the plain rectangle and clamps the fill amount before it is stored.
 */
#include "engine/ui/Image.h"

#include "engine/Math.h"

namespace engine {

Image::Image() : sprite(Sprite::Rectangle()) {}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = value ? std::move(value) : Sprite::Rectangle();
}

void Image::SetFillAmount(float value) {
    fillAmount = Mathf::Clamp01(value);
}

}  // namespace engine
