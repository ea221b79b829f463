#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "stages/LearningLetter.h"

// The learning letters of the running learning stage and how far the player is with them.
// A component of the play screen; it also works on its own (tests).
class LearningController : public engine::SceneSingleton<LearningController> {
public:
    LearningController() = default;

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
    std::vector<std::unique_ptr<LearningLetter>> learningLetters;
};
