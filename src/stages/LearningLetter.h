#pragma once

#include <string>
#include <utility>

// One letter taught in a learning stage: right answers move it towards its goal, a wrong one a step back.
class LearningLetter {
public:
    explicit LearningLetter(std::string letter) : letter(std::move(letter)) {}

    const std::string& GetLetter() const { return letter; }
    void SetCorrectAnswersAmountToComplete(int amount) { correctAnswersToComplete = amount; }
    void OnCorrectAnswer();
    void OnWrongAnswer();
    int GetLearningProgress() const { return learningProgress; }
    // 0..1 of the goal; a letter without a goal is complete.
    float GetProgres() const;
    // Percent of right answers; 0 without answers.
    float GetSuccessRate() const;
    int GetSuccessRateAsInt() const;
    int GetTotalAnswers() const { return correctAnswers + wrongAnswers; }
    int GetCorrectAnswersCount() const { return correctAnswers; }
    int GetWrongAnswersCount() const { return wrongAnswers; }
    int GetCorrectAnswersToComplete() const { return correctAnswersToComplete; }
    bool IsComplete() const { return learningProgress >= correctAnswersToComplete; }

private:
    std::string letter;
    int correctAnswersToComplete = 0;
    int correctAnswers = 0;
    int wrongAnswers = 0;
    int learningProgress = 0;
};
