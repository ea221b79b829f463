#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ingame/EndGameUI.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

// The learning result: one item per learning letter with its success rate, in a horizontal list.
class LearningEndGame : public EndGameUI {
public:
    struct Parts {
        engine::Ref<engine::GameObject> leaderboardButton;
        engine::Ref<engine::GameObject> lettersInfoContainer;
        // Builds one item (with its LearningEndGameLetterInfo) under the container.
        engine::Prefab letterInfoTemplate;
        engine::Ref<engine::ScrollRect> lettersInfoScroll;
        engine::Ref<engine::Text> scoreLabel;
    };

    explicit LearningEndGame(Parts parts);

    void Show(bool stageComplete, int starsCount, Callback onReadyToShowStars,
              Callback onShowAnimationComplete) override;
    void Hide() override;
    int CalculateStarsRating() const override;
    // The letter items are the whole animation; the rating prompt never follows a learning stage.
    void PlayShowAnimation() override {}
    bool IsNextStageEnabled() const override { return starsCount > 0; }

private:
    Parts parts;
    void DestroyLetterItems();

    float defaultLeftPadding = -1.0f;
};
