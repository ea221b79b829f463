/*
 * Supplies the kana learning list's level count, 15, to its base class.
 */
#pragma once

#include "stages/BaseStageManagerLearning.h"

class KanaStageManagerLearning : public BaseStageManagerLearning {
public:
    static constexpr int LevelCount = 15;

    int GetLevelCount() const override { return LevelCount; }
};
