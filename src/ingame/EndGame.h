#pragma once

#include <functional>

#include "common/StageMode.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/IReviewObserver.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
class Text;
}  // namespace engine

class EndGameUI;
class LearningEndGame;
class StarController;
class TimeAttackEndGame;

// The end-of-stage panel: rates and stores the stage before anything animates, shows the result panel of
// the stage's mode with its stars, and offers the ways on.
class EndGame : public engine::Component, public IReviewObserver {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Button> playButton;
        engine::Ref<engine::GameObject> footerMenu;
        // Slides the footer's buttons in, one after another (the footer bar lives with the screens above).
        std::function<void()> slideInFooter;
        engine::Ref<engine::Text> nextButtonText;
        engine::Ref<engine::Button> kanaKanjiTableButton;
        engine::Ref<engine::Text> kanaKanjiTableIcon;
        engine::Ref<StarController> starController;
        engine::Ref<TimeAttackEndGame> timeAttackEndGame;
        engine::Ref<LearningEndGame> learningEndGame;
        engine::Ref<engine::Button> retryButton;
        engine::Ref<engine::Button> stagesButton;
        engine::Ref<engine::Button> menuButton;
        engine::Ref<engine::Button> leaderboardButton;
        // Says the progress could not be written to the disk; hidden otherwise.
        engine::Ref<engine::Text> unsavedNotice;
    };

    explicit EndGame(Parts parts);

    // `returning`: the same result shown again (back from the symbol table); it is neither stored,
    // reported nor animated again, and the rating prompt is not offered twice.
    void Show(StageMode stageMode, bool stageComplete, bool returning = false);
    void Hide();
    void InstantHide();

    void OnRetryButtonClick();
    void OnPlayButtonClick();
    void OnStagesButtonClick();
    void OnMenuButtonClick();
    void OnLeaderboardButtonClick();
    void OnTableButtonClick();
    void OnReviewComplete() override {}
    void OnReviewFail() override;

    int GetStarsCount() const { return starsCount; }
    bool IsStageComplete() const { return stageComplete; }
    EndGameUI* GetCurrentUI() const;
    // The way on a player most likely wants: the next stage when it is open, else another try.
    engine::Selectable* GetMainAction() const;

protected:
    void Awake() override;

private:
    Parts parts;
    void OnReadyToShowStars();
    void OnShowAnimationComplete();
    void ShowUnsavedNotice();

    bool timeAttackShown = false;
    int starsCount = 0;
    bool stageComplete = false;
    bool returning = false;
};
