/*
 * Runs a learning stage for the play screen: it tells the picker which romaji may be asked, passes
 * answers to the learning controller and mirrors the progress on the bar. Init must come first,
 * since it creates the controller that Play and the answer handlers work on. On an answer the
 * controller is updated before the bar, so the bar shows a progress that already includes that
 * answer.
 */
#include "ingame/InGameLearning.h"

#include "alphabet/AlphabetManager.h"
#include "ingame/LearningBar.h"
#include "stages/LearningStageProperty.h"
#include "stages/StageManager.h"

InGameLearning::InGameLearning(LearningBar* learningBar) : learningBar(learningBar) {}

void InGameLearning::Init() {
    learningController = std::make_unique<LearningController>();
    if (LearningBar* bar = learningBar.Get())
        bar->Init();
    // This view is the picker's source, so the controller made above must exist before the picker
    // asks what is available.
    SetRomajiPicker(std::make_unique<LearningRomajiPicker>(*this));
}

void InGameLearning::Play() {
    StageManager* stageManager = StageManager::GetInstance();
    auto* stage = stageManager != nullptr
                      ? dynamic_cast<LearningStageProperty*>(stageManager->GetCurrentStageProperty())
                      : nullptr;
    // Without a learning stage both numbers are 0, and the controller is still started with them.
    int letters = stage != nullptr ? stage->GetLettersAmount() : 0;
    int goal = stage != nullptr ? stage->GetCorrectAnswersAmount() : 0;
    if (LearningBar* bar = learningBar.Get())
        bar->SetMaxValue(goal);
    learningController->Play(letters, goal);
    InGameUI::Play();
}

float InGameLearning::ProgressOf(const std::string& romaji) const {
    LearningLetter* letter = learningController->GetLearningLetter(romaji);
    return letter != nullptr ? static_cast<float>(letter->GetLearningProgress()) : 0.0f;
}

void InGameLearning::UpdateRound(const std::string& romaji) {
    // A romaji the controller does not hold would read as progress 0, so the bar is left as it
    // was.
    if (!learningController->Contains(romaji))
        return;
    if (LearningBar* bar = learningBar.Get())
        bar->UpdateValue(ProgressOf(romaji));
}

bool InGameLearning::IsComplete() const {
    return learningController->IsComplete();
}

bool InGameLearning::IsRomajiAvailable(const std::string& romaji) const {
    return learningController->IsLetterAvailable(romaji);
}

void InGameLearning::OnCorrectAnswer(const std::string& romaji) {
    PlayKanaSound(romaji);
    learningController->OnCorrectAnswer(romaji);
    if (LearningBar* bar = learningBar.Get())
        bar->OnCorrectAnswer(ProgressOf(romaji));
}

void InGameLearning::OnWrongAnswer(const std::string& romaji) {
    learningController->OnWrongAnswer(romaji);
    if (LearningBar* bar = learningBar.Get())
        bar->OnWrongAnswer(ProgressOf(romaji));
}

void InGameLearning::OnShowAnimation() {
    if (LearningBar* bar = learningBar.Get())
        bar->Show();
}

void InGameLearning::OnHideAnimation() {
    if (LearningBar* bar = learningBar.Get())
        bar->Hide();
}

// Draws from the alphabet manager, not the controller, so a romaji may lie outside the stage's
// letters and needs IsRomajiAvailable.
std::string InGameLearning::GetRandomRomaji() const {
    return AlphabetManager::GetInstance().GetRandomRomaji();
}

int InGameLearning::GetAvailableRomajiCount() const {
    return learningController->GetLearningLetterCount();
}
