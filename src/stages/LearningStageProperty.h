/*
 * Describes a learning stage: how many letters it teaches and how many right answers each of them
 * needs, on top of the base's level window. It fills in the two points that differ by kind, the
 * JSON members and the success rate from which the base picks the stars.
 */
#pragma once

#include "stages/StageProperty.h"

class LearningStageProperty : public StageProperty {
public:
    LearningStageProperty() = default;
    LearningStageProperty(int stageNumber, int minLevel, int maxLevel, int lettersAmount,
                          int correctAnswersAmount)
        : StageProperty(stageNumber, minLevel, maxLevel),
          lettersAmount(lettersAmount),
          correctAnswersAmount(correctAnswersAmount) {}

    int GetLettersAmount() const { return lettersAmount; }
    int GetCorrectAnswersAmount() const { return correctAnswersAmount; }
    void SetLettersAmount(int lettersAmount) { this->lettersAmount = lettersAmount; }
    void SetCorrectAnswersAmount(int correctAnswersAmount) {
        this->correctAnswersAmount = correctAnswersAmount;
    }

    nlohmann::ordered_json ToJSON() const override;

protected:
    // The fewest answers that complete the stage over the answers given; 0 without answers or the wrong kind.
    float GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const override;

private:
    // Both stay 0, a stage that asks for nothing, until the constructor or the setters give
    // amounts.
    int lettersAmount = 0;
    int correctAnswersAmount = 0;
};
