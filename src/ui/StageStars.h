#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

// The three stars under a stage button: filled gold for each star earned, pale for the rest. Earned stars
// pop in one after another when animated.
class StageStars : public engine::Component {
public:
    static constexpr int MaxStars = 3;
    static constexpr float PopDuration = 0.25f;
    static constexpr float PopStep = 0.12f;

    void SetStar(int index, engine::Image* image) { stars[static_cast<std::size_t>(index)].Reset(image); }

    void ShowStars(int amount, bool animated, bool playSound);
    // All three shown empty.
    void HideStars();
    // The whole widget out of sight.
    void Hide();
    int GetShownStars() const { return shown; }

private:
    std::array<engine::Ref<engine::Image>, MaxStars> stars;
    int shown = 0;
};
