/*
 * Carries the two learning amounts beside the number and window of the base, so a factory that
 * takes the base type can still be handed them. They are set once, in the constructor, and not
 * checked.
 */
#pragma once

#include "stages/StageCreationParameter.h"

class LearningStageCreationParameter : public StageCreationParameter {
public:
    LearningStageCreationParameter(int stageNumber, int minLevel, int maxLevel, int lettersAmount,
                                   int correctAnswersAmount)
        : StageCreationParameter(stageNumber, minLevel, maxLevel),
          lettersAmount(lettersAmount),
          correctAnswersAmount(correctAnswersAmount) {}

    int GetLettersAmount() const { return lettersAmount; }
    int GetCorrectAnswersAmount() const { return correctAnswersAmount; }

private:
    int lettersAmount;
    int correctAnswersAmount;
};
