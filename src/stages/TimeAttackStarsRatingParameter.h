#pragma once

#include "stages/IStarsRatingParameter.h"

class TimeAttackStarsRatingParameter : public IStarsRatingParameter {
public:
    // The stage score at its end: the number of correct answers.
    explicit TimeAttackStarsRatingParameter(int score) : score(score) {}
    int GetScore() const { return score; }

private:
    int score;
};
