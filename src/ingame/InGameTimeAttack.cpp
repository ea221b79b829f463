/*
 * Drives the view of a timed stage: its timer, its progress counter and the romaji it can ask.
 * Play takes the time and the number of rounds from the current stage's property, and UpdateRound
 * then shows the position within that total. The romaji queries go straight to the alphabet
 * manager, so no separate pool is kept here.
 */
#include "ingame/InGameTimeAttack.h"

#include "alphabet/AlphabetManager.h"
#include "core/TimeManager.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "stages/StageManager.h"
#include "stages/TimeAttackStageProperty.h"

InGameTimeAttack::InGameTimeAttack(engine::Text* progressValue, engine::Text* progressLabel)
    : progressValue(progressValue), progressLabel(progressLabel) {
    // Each round's count shows once: its raster is freed for the next, not kept.
    if (progressValue != nullptr)
        progressValue->SetCounter(true);
}

void InGameTimeAttack::Init() {
    SetRomajiPicker(std::make_unique<TimeAttackRomajiPicker>(*this));
}

void InGameTimeAttack::Show() {
    InGameUI::Show();
    if (engine::Text* label = progressLabel.Get())
        label->SetText(LocalizationManager::GetText("ingame.progress"));
}

void InGameTimeAttack::Play() {
    currentRound = 0;
    StageManager* stageManager = StageManager::GetInstance();
    // The cast gives null for a stage of another kind; the timer then starts at 0 and the total is
    // 0 rounds.
    auto* stage = stageManager != nullptr
                      ? dynamic_cast<TimeAttackStageProperty*>(stageManager->GetCurrentStageProperty())
                      : nullptr;
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->StartTimer(stage != nullptr ? stage->GetTime() : 0.0f);
    totalRounds = stage != nullptr ? stage->GetWavesCount() : 0;
    InGameUI::Play();
}

void InGameTimeAttack::UpdateRound(const std::string& romaji) {
    (void)romaji;
    engine::Text* value = progressValue.Get();
    if (value == nullptr)
        return;
    // currentRound counts from 0, so with 10 waves the first round reads 1/10.
    value->SetText(std::to_string(currentRound + 1) + "/" + std::to_string(totalRounds));
    engine::GameObject& object = value->GetGameObject();
    // The text is already updated here; a pulse still running only keeps a second one from
    // starting on the same object.
    if (engine::tween::IsTweening(object))
        return;
    engine::tween::Scale(object, 1.05f, 0.15f)
        .SetEase(engine::Ease::InOutQuad)
        .SetPingPong(engine::tween::PingPong::Once);
}

bool InGameTimeAttack::IsRomajiAvailable(const std::string& romaji) const {
    return AlphabetManager::GetInstance().IsRomajiAvailable(romaji);
}

std::string InGameTimeAttack::GetRandomRomaji() const {
    return AlphabetManager::GetInstance().GetRandomRomaji();
}

int InGameTimeAttack::GetAvailableRomajiCount() const {
    return AlphabetManager::GetInstance().GetAvailableRomajisCount();
}
