#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// A result panel of the end-of-stage screen: how the stage is rated, what it shows and how it comes in.
class EndGameUI : public engine::Component {
public:
    using Callback = std::function<void()>;

    explicit EndGameUI(engine::Ref<engine::GameObject> leaderboardButton)
        : leaderboardButton(leaderboardButton) {}

    virtual void Show(bool stageComplete, int starsCount, Callback onReadyToShowStars,
                      Callback onShowAnimationComplete);
    virtual void Hide();
    virtual int CalculateStarsRating() const = 0;
    virtual void PlayShowAnimation() = 0;
    virtual bool IsNextStageEnabled() const = 0;
    // Stars (best kept) and the furthest stage, for the flow's game mode and the current stage.
    virtual void SaveStageProgress(int starsCount);
    virtual void OnReadyToShowStars();
    virtual void OnShowAnimationComplete();

    int GetStarsCount() const { return starsCount; }
    bool IsStageComplete() const { return stageComplete; }
    void ShowLeaderboardButton();
    void HideLeaderboardButton();
    // Shown again on the way back from the symbol table: the result as it stands, with nothing counted,
    // reported or animated a second time.
    void SetReturning(bool value) { returning = value; }

protected:
    engine::Ref<engine::GameObject> leaderboardButton;
    Callback onShowAnimationComplete;
    Callback onReadyToShowStars;
    int starsCount = 0;
    bool stageComplete = false;
    bool returning = false;
};
