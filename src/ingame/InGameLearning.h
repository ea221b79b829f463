/*
 * Declares the stage view that is both the round logic behind the play screen and the question
 * source of its own picker, with a learning controller holding the letters' progress.
 */
#pragma once

#include <memory>

#include "engine/Ref.h"
#include "ingame/IRomajiPickerSource.h"
#include "ingame/InGameUI.h"
#include "stages/LearningController.h"

class LearningBar;

// The learning view: a few letters taught until each has been answered right often enough.
class InGameLearning : public InGameUI, public IRomajiPickerSource {
public:
    explicit InGameLearning(LearningBar* learningBar);

    void Init() override;
    void Play() override;
    // Nothing to advance between rounds: progress moves in the answer handlers.
    void NextRound() override {}
    void UpdateRound(const std::string& romaji) override;
    bool IsComplete() const override;
    bool IsRomajiAvailable(const std::string& romaji) const override;
    void OnCorrectAnswer(const std::string& romaji) override;
    void OnWrongAnswer(const std::string& romaji) override;
    void OnShowAnimation() override;
    void OnHideAnimation() override;

    std::string GetRandomRomaji() const override;
    int GetAvailableRomajiCount() const override;

    LearningController* GetLearningController() const { return learningController.get(); }
    LearningBar* GetLearningBar() const { return learningBar.Get(); }

private:
    float ProgressOf(const std::string& romaji) const;

    engine::Ref<LearningBar> learningBar;
    // Empty until Init, so the methods that read progress or availability must not run before it.
    std::unique_ptr<LearningController> learningController;
};
