#pragma once

#include <cstdint>
#include <string>

// Any value other than TimeAttack plays as learning.
enum class StageMode : std::int32_t { TimeAttack = 1, Learning = 2 };

class StageModeExtension {
public:
    // The member name as spelled ("TimeAttack"), the decimal value for anything else; part of progress keys.
    static std::string GetName(StageMode stageMode) {
        switch (stageMode) {
            case StageMode::TimeAttack:
                return "TimeAttack";
            case StageMode::Learning:
                return "Learning";
        }
        return std::to_string(static_cast<int>(stageMode));
    }
};
