/*
 * Keeps the letters a learning stage teaches and passes each answer to the letter it concerns.
 * Play draws the letters and has to come first. Progress, totals and completion are worked out
 * from the letters' own counters on each call, so no second tally has to be kept in step.
 */
#include "stages/LearningController.h"

#include <algorithm>

#include "alphabet/AlphabetManager.h"
#include "engine/Random.h"

void LearningController::Play(int lettersAmount, int correctAnswersToComplete) {
    learningLetters.clear();
    const auto& available = AlphabetManager::GetInstance().GetAvailableRomajis();
    // The loop below ends only when it holds this many different letters, so asking for more than
    // the window has would never finish: 10 asked of 5 gives 5.
    lettersAmount = std::min(lettersAmount, static_cast<int>(available.size()));
    if (lettersAmount <= 0)
        return;
    while (GetLearningLetterCount() < lettersAmount) {
        const std::string& romaji =
            available[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
        // A romaji drawn before is skipped and another is drawn, which keeps the letters distinct.
        if (Contains(romaji))
            continue;
        auto letter = std::make_unique<LearningLetter>(romaji);
        letter->SetCorrectAnswersAmountToComplete(correctAnswersToComplete);
        learningLetters.push_back(std::move(letter));
    }
}

void LearningController::OnCorrectAnswer(const std::string& letter) {
    // An answer for a letter outside the stage is ignored.
    if (LearningLetter* learningLetter = GetLearningLetter(letter))
        learningLetter->OnCorrectAnswer();
}

void LearningController::OnWrongAnswer(const std::string& letter) {
    if (LearningLetter* learningLetter = GetLearningLetter(letter))
        learningLetter->OnWrongAnswer();
}

LearningLetter* LearningController::GetLearningLetter(const std::string& letter) const {
    for (const auto& learningLetter : learningLetters) {
        if (learningLetter->GetLetter() == letter)
            return learningLetter.get();
    }
    return nullptr;
}

float LearningController::GetProgress() const {
    if (learningLetters.empty())
        return 0.0f;
    // The mean over the letters: one at 1.0 and one at 0.5 give 0.75.
    float sum = 0.0f;
    for (const auto& letter : learningLetters)
        sum += letter->GetProgres();
    return sum / static_cast<float>(learningLetters.size());
}

int LearningController::GetTotalAnswers() const {
    int total = 0;
    for (const auto& letter : learningLetters)
        total += letter->GetTotalAnswers();
    return total;
}

bool LearningController::IsComplete() const {
    // all_of holds for an empty range, so without letters this is true while GetProgress gives 0.
    return std::all_of(learningLetters.begin(), learningLetters.end(),
                       [](const auto& letter) { return letter->IsComplete(); });
}
