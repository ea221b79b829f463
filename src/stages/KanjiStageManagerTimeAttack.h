/*
 * Supplies the fixed numbers of the kanji time-attack list. The getters answer the pure virtual
 * questions of the base class, so code there can work with these values without knowing the kind
 * of list.
 */
#pragma once

#include "stages/BaseStageManagerTimeAttack.h"

class KanjiStageManagerTimeAttack : public BaseStageManagerTimeAttack {
public:
    static constexpr int LevelCount = 15;
    /* The easy minimum is half the default one, 10 waves against 20. */
    static constexpr int EasyMinWaveCount = 10;
    static constexpr int DefaultMinWaveCount = 20;
    static constexpr int MinTime = 40;
    /* The six multipliers fall in steps of 0.1, from 3.0 for easy to 2.5 for the last hard step,
       so each harder step has the smaller factor. */
    static constexpr float EasyTimerMultiplier = 3.0f;
    static constexpr float MediumTimerMultiplier = 2.9f;
    static constexpr float Hard01TimerMultiplier = 2.8f;
    static constexpr float Hard02TimerMultiplier = 2.7f;
    static constexpr float Hard03TimerMultiplier = 2.6f;
    static constexpr float Hard04TimerMultiplier = 2.5f;

    int GetLevelCount() const override { return LevelCount; }
    int GetEasyMinWaveCount() const override { return EasyMinWaveCount; }
    int GetDefaultMinWaveCount() const override { return DefaultMinWaveCount; }
    int GetMinTime() const override { return MinTime; }
    float GetEasyTimerMultiplier() const override { return EasyTimerMultiplier; }
    float GetMediumTimerMultiplier() const override { return MediumTimerMultiplier; }
    float GetHard01TimerMultiplier() const override { return Hard01TimerMultiplier; }
    float GetHard02TimerMultiplier() const override { return Hard02TimerMultiplier; }
    float GetHard03TimerMultiplier() const override { return Hard03TimerMultiplier; }
    float GetHard04TimerMultiplier() const override { return Hard04TimerMultiplier; }
};
