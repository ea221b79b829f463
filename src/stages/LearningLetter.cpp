/*
 * Tracks one letter with two kinds of count: learningProgress moves both ways, while the right and
 * wrong counts only grow and feed the success rate.
 */
#include "stages/LearningLetter.h"

#include <cmath>

void LearningLetter::OnCorrectAnswer() {
    // A complete letter does not count further right answers.
    if (learningProgress >= correctAnswersToComplete)
        return;
    ++learningProgress;
    ++correctAnswers;
}

void LearningLetter::OnWrongAnswer() {
    // Progress stops at 0, but the wrong answer is counted all the same.
    if (learningProgress > 0)
        --learningProgress;
    ++wrongAnswers;
}

float LearningLetter::GetProgres() const {
    if (correctAnswersToComplete <= 0)
        return 1.0f;
    return static_cast<float>(learningProgress) / static_cast<float>(correctAnswersToComplete);
}

float LearningLetter::GetSuccessRate() const {
    const int total = GetTotalAnswers();
    if (total <= 0)
        return 0.0f;
    return static_cast<float>(correctAnswers) / static_cast<float>(total) * 100.0f;
}

int LearningLetter::GetSuccessRateAsInt() const {
    // In the default rounding mode halves go to the even number: 5 right of 8 is 62.5 and gives
    // 62.
    return static_cast<int>(std::nearbyint(GetSuccessRate()));
}
