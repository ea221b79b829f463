#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ingame/IRomajiPickerSource.h"

// Draws the questions of a stage in cycles: every romaji of the source once, plus a share of repeats,
// never the same one twice in a row (also across the start of a cycle).
class RomajiPicker {
public:
    explicit RomajiPicker(const IRomajiPickerSource& source) : RomajiPicker(source, 0.0f) {}
    RomajiPicker(const IRomajiPickerSource& source, float repeatRate);
    virtual ~RomajiPicker() = default;

    // Prepares a new stage; call once the source is ready.
    virtual void Play();
    // The next question; nothing when the source offers no romaji at all.
    std::optional<std::string> PickRandomSymbol();
    const std::optional<std::string>& GetCurrentRomaji() const { return currentRomaji; }

    float GetRepeatRate() const { return repeatRate; }
    int GetRepeatLimit() const { return repeatLimit; }
    int GetRepeatCount() const { return repeatCount; }
    const std::vector<std::string>& GetAlreadyPickedRomajis() const { return alreadyPickedRomajis; }

protected:
    // The acceptance test; accepting a romaji already asked in this cycle spends a repeat.
    bool IsRomajiAvailableToPick(const std::optional<std::string>& romaji);
    bool CanRepeat() const { return repeatCount < repeatLimit; }

private:
    bool WasPicked(const std::string& romaji) const;

    const IRomajiPickerSource* romajiPickerSource;
    std::vector<std::string> alreadyPickedRomajis;
    float repeatRate = 0.0f;
    int repeatLimit = 0;
    int repeatCount = 0;
    std::optional<std::string> currentRomaji;
    std::optional<std::string> previousRomaji;
};

class LearningRomajiPicker : public RomajiPicker {
public:
    static constexpr float RomajiRepeatRate = 0.3f;
    explicit LearningRomajiPicker(const IRomajiPickerSource& source)
        : RomajiPicker(source, RomajiRepeatRate) {}
};

class TimeAttackRomajiPicker : public RomajiPicker {
public:
    static constexpr float RomajiRepeatRate = 0.25f;
    explicit TimeAttackRomajiPicker(const IRomajiPickerSource& source)
        : RomajiPicker(source, RomajiRepeatRate) {}
};
