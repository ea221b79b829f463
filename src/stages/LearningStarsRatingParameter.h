#pragma once

#include "stages/IStarsRatingParameter.h"

class LearningStarsRatingParameter : public IStarsRatingParameter {
public:
    // Every answer given in the stage, right or wrong.
    explicit LearningStarsRatingParameter(int totalAnswers) : totalAnswers(totalAnswers) {}
    int GetTotalAnswers() const { return totalAnswers; }

private:
    int totalAnswers;
};
