/*
 * Fills the rating stars one after another. ShowStars picks the stars by index, and Star::Show
 * stores its two flags, stops older tweens and runs ShowNow either at once or after a delay that
 * grows with the index. ShowNow reads those flags, swaps the outline for the filled image and
 * plays the pop and the sound. Hide restores the outline and cancels a ShowNow still waiting.
 */
#include "ingame/Star.h"

#include "alphabet/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace tween = engine::tween;

Star::Star(int starIndex, engine::GameObject& starImageContainer, engine::GameObject& starImage,
           engine::GameObject& emptyStar)
    : starIndex(starIndex),
      starImageContainer(starImageContainer),
      starImage(starImage),
      emptyStar(emptyStar) {}

void Star::Show(bool animate, bool sound) {
    animated = animate;
    playSound = sound;
    GetGameObject().SetActive(true);
    if (engine::GameObject* filled = starImage.Get())
        filled->SetActive(false);
    // The delayed call runs on this object and the pop on the container, so both need cancelling
    // before a new start.
    tween::Cancel(GetGameObject());
    if (engine::GameObject* container = starImageContainer.Get())
        tween::Cancel(*container);
    if (!animated) {
        ShowNow();
        return;
    }
    // Star 0 appears without delay, star 2 after 0.7 seconds.
    tween::DelayedCall(GetGameObject(), static_cast<float>(starIndex) * DelayBetweenStars,
                       [this] { ShowNow(); });
}

void Star::ShowNow() {
    if (engine::GameObject* outline = emptyStar.Get())
        outline->SetActive(false);
    if (engine::GameObject* filled = starImage.Get())
        filled->SetActive(true);
    if (engine::GameObject* container = starImageContainer.Get()) {
        if (animated) {
            tween::Scale(*container, 1.0f, ShowDuration).SetFrom(StartScale).SetEase(engine::Ease::OutBack);
        } else {
            container->GetRectTransform().SetLocalScale(1.0f);
        }
    }
    if (playSound) {
        if (SoundManager* sounds = SoundManager::GetInstance())
            sounds->PlayStarSound();
    }
}

void Star::Hide() {
    if (engine::GameObject* outline = emptyStar.Get())
        outline->SetActive(true);
    if (engine::GameObject* filled = starImage.Get())
        filled->SetActive(false);
    tween::Cancel(GetGameObject());
    if (engine::GameObject* container = starImageContainer.Get()) {
        tween::Cancel(*container);
        // A pop cut short leaves the container at some scale between, so the resting size is set
        // again.
        container->GetRectTransform().SetLocalScale(1.0f);
    }
}

// An animated star counts as filled only once its delayed ShowNow has run.
bool Star::IsFilled() const {
    engine::GameObject* filled = starImage.Get();
    return filled != nullptr && filled->IsActiveSelf();
}

StarController::StarController(std::vector<Star*> list) {
    for (Star* star : list)
        stars.emplace_back(star);
}

// Indices start at 0 here, so an amount of 2 fills stars 0 and 1. The others are left as they are;
// HideStars is what empties them.
void StarController::ShowStars(int amount, bool animated, bool playSound) {
    GetGameObject().SetActive(true);
    for (const auto& ref : stars) {
        Star* star = ref.Get();
        if (star != nullptr && star->GetStarIndex() < amount)
            star->Show(animated, playSound);
    }
}

void StarController::HideStars() {
    for (const auto& ref : stars) {
        if (Star* star = ref.Get())
            star->Hide();
    }
}

void StarController::Hide() {
    GetGameObject().SetActive(false);
}

int StarController::GetFilledCount() const {
    int count = 0;
    for (const auto& ref : stars) {
        Star* star = ref.Get();
        if (star != nullptr && star->IsFilled())
            ++count;
    }
    return count;
}
