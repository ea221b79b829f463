/*
 * Runs the end screen of a time-attack stage, from rating and saving the result to animating the
 * score. PlayShowAnimation slides the title and the score box in, and the end of the box's slide
 * leads to OnReadyToShowStars, which starts the count. OnScoreStep writes each new whole number,
 * and the finished count calls OnShowAnimationComplete. When returning is set, both stages jump to
 * their final state. Hide cancels whatever is still moving.
 */
#include "ingame/TimeAttackEndGame.h"

#include <cmath>
#include <memory>

#include "alphabet/SoundManager.h"
#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "networking/WebAPIManager.h"
#include "services/AnalyticsManager.h"
#include "social/LeaderboardName.h"
#include "social/LeaderboardNamePopup.h"
#include "social/SocialManager.h"
#include "stages/StageManager.h"
#include "stages/TimeAttackStageProperty.h"
#include "stages/TimeAttackStarsRatingParameter.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace tween = engine::tween;

namespace {

// Null when there is no stage manager, no current stage, or a current stage of another kind, so
// callers must check the result.
TimeAttackStageProperty* CurrentStage() {
    StageManager* stageManager = StageManager::GetInstance();
    return stageManager != nullptr
               ? dynamic_cast<TimeAttackStageProperty*>(stageManager->GetCurrentStageProperty())
               : nullptr;
}

}  // namespace

// The base is initialised before the member, so the leaderboard button is read from the parameter
// before the move empties it.
TimeAttackEndGame::TimeAttackEndGame(Parts parts)
    : EndGameUI(parts.leaderboardButton), parts(std::move(parts)) {}

int TimeAttackEndGame::CalculateStarsRating() const {
    TimeAttackStageProperty* stage = CurrentStage();
    if (stage == nullptr)
        return 0;
    return stage->CalculateStarsRating(TimeAttackStarsRatingParameter(ScoreManager::GetScore()));
}

void TimeAttackEndGame::SaveStageProgress(int stars) {
    // The base saves the progress first; the online post is an addition that can be skipped
    // without affecting that.
    EndGameUI::SaveStageProgress(stars);
    PostToLeaderboard(stars);
}

// Fire and forget, and only for a signed-in player: the leaderboard shows who made a result.
void TimeAttackEndGame::PostToLeaderboard(int stars) {
    if (!SocialManager::IsLoggedIn())
        return;
    TimeAttackStageProperty* stage = CurrentStage();
    GameManager* manager = GameManager::GetInstance();
    TimeManager* timer = TimeManager::GetInstance();
    if (stage == nullptr || manager == nullptr || timer == nullptr)
        return;
    // Everything the post needs, taken now: the player may answer the name question much later.
    auto post = [playerId = SocialManager::GetPlayerId(), platform = SocialManager::GetSocialPlatform(),
                 mode = manager->GetGameMode(), stageNumber = stage->GetStageNumber(), stars,
                 score = ScoreManager::GetScore(),
                 time = static_cast<double>(timer->GetDurationInSeconds())] {
        // Unlike the captured values, the name is read when the post runs, so an answer given in
        // the popup can still count.
        WebAPIManager::SendLeaderboardAsync(LeaderboardName::Get(), playerId, platform, mode, stageNumber,
                                            stars, score, time);
    };
    // The name is public: nothing goes online before the player has agreed to show it once.
    if (LeaderboardName::IsConfirmed())
        post();
    else
        UIManager::Show(LeaderboardNamePopup::Name, std::make_shared<LeaderboardNamePopupParameter>(post));
}

void TimeAttackEndGame::Show(bool complete, int stars, Callback readyToShowStars,
                             Callback showAnimationComplete) {
    EndGameUI::Show(complete, stars, std::move(readyToShowStars), std::move(showAnimationComplete));
    if (engine::Text* value = parts.scoreText.Get())
        value->GetGameObject().SetActive(false);
    if (engine::Text* label = parts.scoreLabel.Get())
        label->SetText(LocalizationManager::GetText(complete ? "common.score" : "common.time-up"));
    // Only a stage played to its last wave counts as completed in the reports.
    if (complete && !returning) {
        TimeManager* timer = TimeManager::GetInstance();
        AnalyticsManager::OnLevelComplete(stars, timer != nullptr ? timer->GetDurationInSeconds() : 0.0f);
    }
    // A stage of 20 waves shows "/20"; without a stage the text is "/0".
    if (engine::Text* maximum = parts.maxScoreText.Get()) {
        TimeAttackStageProperty* stage = CurrentStage();
        maximum->SetText("/" + std::to_string(stage != nullptr ? stage->GetWavesCount() : 0));
    }
    ShowLeaderboardButton();
}

void TimeAttackEndGame::PlayShowAnimation() {
    engine::GameObject* title = parts.scoreTitle.Get();
    engine::GameObject* valueBox = parts.scoreValueContainer.Get();
    // No slide on a return: running tweens are cancelled first, as they would move the parts
    // again, then x goes to its resting place of 0 and y is kept.
    if (returning) {
        for (engine::GameObject* part : {title, valueBox}) {
            if (part == nullptr)
                continue;
            tween::Cancel(*part);
            engine::RectTransform& rect = part->GetRectTransform();
            rect.SetAnchoredPosition({0.0f, rect.GetAnchoredPosition().y});
        }
        OnReadyToShowStars();
        return;
    }
    if (title != nullptr) {
        tween::Cancel(*title);
        // The title comes from the left, from -1035 to 0, while the box comes from the right. Both
        // take the same time, so only the box needs a completion callback.
        tween::MoveX(*title, 0.0f, SlideDuration).SetFrom(-SlideDistance).SetEase(engine::Ease::InQuad);
    }
    // Without the box there is no slide to wait for, and the stars and the count would never start
    // unless called here.
    if (valueBox == nullptr) {
        OnReadyToShowStars();
        return;
    }
    tween::Cancel(*valueBox);
    tween::MoveX(*valueBox, 0.0f, SlideDuration)
        .SetFrom(SlideDistance)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this] { OnReadyToShowStars(); });
}

void TimeAttackEndGame::OnReadyToShowStars() {
    EndGameUI::OnReadyToShowStars();
    engine::Text* value = parts.scoreText.Get();
    if (value != nullptr) {
        value->GetGameObject().SetActive(true);
        value->SetText("0");
    }
    // A count left from an earlier showing must stop, or two tweens would write to the same text.
    if (scoreTween != -1)
        tween::Cancel(scoreTween);
    scoreTween = -1;
    if (returning) {
        // A stage that was not completed shows 0, whatever score was reached. No tween starts
        // here, so scoreTween stays -1.
        animatedScoreValue = stageComplete ? ScoreManager::GetScore() : 0;
        if (value != nullptr)
            value->SetText(std::to_string(animatedScoreValue));
        return;
    }
    // Matches the "0" already on screen, so OnScoreStep does nothing until the count reaches 1.
    animatedScoreValue = 0;
    float target = stageComplete ? static_cast<float>(ScoreManager::GetScore()) : 0.0f;
    scoreTween = tween::Value(GetGameObject(), 0.0f, target, CountDuration)
                     .SetEase(engine::Ease::OutQuad)
                     .OnUpdate([this](float step) { OnScoreStep(step); })
                     .OnComplete([this] {
                         // The finished tween's id is dropped before the callback, so a later Hide
                         // or restart does not try to cancel it.
                         scoreTween = -1;
                         OnShowAnimationComplete();
                     })
                     .GetId();
}

// The tween runs every frame but the text and sound follow whole numbers only: 3.2 and 3.9 both
// give 3 and the second is skipped, while 4.0 gives 4. A jump from 3 to 6 in one frame plays one
// sound.
void TimeAttackEndGame::OnScoreStep(float value) {
    int shown = static_cast<int>(std::trunc(value));
    if (shown == animatedScoreValue)
        return;
    animatedScoreValue = shown;
    if (engine::Text* text = parts.scoreText.Get())
        text->SetText(std::to_string(shown));
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->PlayScoreSoundEffect();
}

void TimeAttackEndGame::Hide() {
    EndGameUI::Hide();
    // The slide and count callbacks use this screen, so they are stopped rather than left to run
    // on after it is hidden.
    if (scoreTween != -1)
        tween::Cancel(scoreTween);
    scoreTween = -1;
    if (engine::GameObject* title = parts.scoreTitle.Get())
        tween::Cancel(*title);
    if (engine::GameObject* valueBox = parts.scoreValueContainer.Get())
        tween::Cancel(*valueBox);
}
