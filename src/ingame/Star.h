#pragma once

#include <vector>
#include "engine/Component.h"

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// One rating star of the end-of-stage screen: an empty outline, and a filled star that pops in after
// its place in the row.
class Star : public engine::Component {
public:
    static constexpr float DelayBetweenStars = 0.35f;
    static constexpr float ShowDuration = 0.45f;
    static constexpr float StartScale = 3.0f;

    Star(int starIndex, engine::GameObject& starImageContainer, engine::GameObject& starImage,
         engine::GameObject& emptyStar);

    void Show(bool animated = true, bool playSound = true);
    void Hide();
    bool IsFilled() const;
    int GetStarIndex() const { return starIndex; }

private:
    void ShowNow();

    int starIndex = 0;
    engine::Ref<engine::GameObject> starImageContainer;
    engine::Ref<engine::GameObject> starImage;
    engine::Ref<engine::GameObject> emptyStar;
    bool animated = true;
    bool playSound = true;
};

// The row of three stars.
class StarController : public engine::Component {
public:
    explicit StarController(std::vector<Star*> stars);

    // The stars whose index is below amount.
    void ShowStars(int amount, bool animated = true, bool playSound = true);
    void HideStars();
    void Hide();
    int GetFilledCount() const;

private:
    std::vector<engine::Ref<Star>> stars;
};
