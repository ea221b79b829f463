#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stages/LearningLetter.h"

// The learning letters of the running learning stage and how far the player is with them.
class LearningController {
public:
    LearningController();
    ~LearningController();
    LearningController(const LearningController&) = delete;
    LearningController& operator=(const LearningController&) = delete;

    // The most recently created controller, or nothing.
    static LearningController* GetInstance() { return _instance; }

    // Draws the letters from the alphabet's current window; call after the window is set.
    void Play(int lettersAmount, int correctAnswersToComplete);
    bool Contains(const std::string& letter) const { return GetLearningLetter(letter) != nullptr; }
    bool IsLetterAvailable(const std::string& letter) const { return Contains(letter); }
    void OnCorrectAnswer(const std::string& letter);
    void OnWrongAnswer(const std::string& letter);
    LearningLetter* GetLearningLetter(const std::string& letter) const;
    const std::vector<std::unique_ptr<LearningLetter>>& GetLearningLetters() const { return learningLetters; }
    int GetLearningLetterCount() const { return static_cast<int>(learningLetters.size()); }
    float GetProgress() const;
    int GetTotalAnswers() const;
    bool IsComplete() const;

private:
    static inline LearningController* _instance = nullptr;

    std::vector<std::unique_ptr<LearningLetter>> learningLetters;
};
