/*
 * Keeps a zero-based round counter and the total that Play reads from the stage, and acts as the
 * source for its own romaji picker.
 */
#pragma once

#include "engine/Ref.h"
#include "ingame/IRomajiPickerSource.h"
#include "ingame/InGameUI.h"

namespace engine {
class Text;
}

// The time-attack view: a fixed number of waves against the clock, with a round counter.
class InGameTimeAttack : public InGameUI, public IRomajiPickerSource {
public:
    InGameTimeAttack(engine::Text* progressValue, engine::Text* progressLabel);

    void Init() override;
    void Show() override;
    void Play() override;
    void NextRound() override { ++currentRound; }
    void UpdateRound(const std::string& romaji) override;
    // True during the last round, not after it: with 10 waves, when currentRound is 9. The test is
    // for equality, so one more NextRound would make it false again.
    bool IsComplete() const override { return totalRounds == currentRound + 1; }
    bool IsRomajiAvailable(const std::string& romaji) const override;

    std::string GetRandomRomaji() const override;
    int GetAvailableRomajiCount() const override;

    int GetCurrentRound() const { return currentRound; }
    int GetTotalRounds() const { return totalRounds; }

private:
    engine::Ref<engine::Text> progressValue;
    engine::Ref<engine::Text> progressLabel;
    int totalRounds = 0;
    int currentRound = 0;
};
