/*
 * Draws a stage's rating by tinting and optionally popping a fixed row of star images. ShowStars
 * first brings each star back to full size, so it can be called again in the middle of an
 * animation.
 */
#include "ui/StageStars.h"

#include "alphabet/SoundManager.h"
#include "engine/Tween.h"
#include "ui/ScreenColors.h"

namespace tween = engine::tween;

void StageStars::ShowStars(int amount, bool animated, bool playSound) {
    GetGameObject().SetActive(true);
    shown = amount < 0 ? 0 : (amount > MaxStars ? MaxStars : amount);
    for (int i = 0; i < MaxStars; ++i) {
        engine::Image* star = stars[static_cast<std::size_t>(i)].Get();
        if (star == nullptr)
            continue;
        engine::GameObject& object = star->GetGameObject();
        // A cancelled pop can stop at any size, hence the reset to full scale next.
        tween::Cancel(object);
        object.GetRectTransform().SetLocalScale(1.0f);
        bool earned = i < shown;
        star->SetColor(earned ? ScreenColors::Gold : ScreenColors::StarEmpty);
        if (!earned || !animated)
            continue;
        object.GetRectTransform().SetLocalScale(0.0f);
        auto pop = tween::Scale(object, 1.0f, PopDuration)
                       .SetDelay(static_cast<float>(i) * PopStep)
                       .SetEase(engine::Ease::OutBack);
        if (playSound) {
            pop.OnComplete([] {
                if (SoundManager* sound = SoundManager::GetInstance())
                    sound->PlayStarSound();
            });
        }
    }
}

// Leaves the row active with every star in the empty colour; Hide is what takes the whole row off
// the screen.
void StageStars::HideStars() {
    ShowStars(0, false, false);
}

void StageStars::Hide() {
    for (const auto& star : stars) {
        if (star)
            tween::Cancel(star->GetGameObject());
    }
    GetGameObject().SetActive(false);
}
