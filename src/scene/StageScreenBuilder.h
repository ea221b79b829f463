#pragma once

#include "engine/GameObject.h"

class StageScreen;

// The "Stages" screen: the scrolling grid of stage buttons and the symbol-table button; also the template
// of one stage button, which the object pool copies.
class StageScreenBuilder {
public:
    static constexpr int Columns = 3;
    static constexpr float ButtonWidth = 280.0f;
    static constexpr float ButtonHeight = 300.0f;
    static constexpr float SpacingX = 60.0f;
    static constexpr float SpacingY = 40.0f;
    // Enough for the rows the window shows at once plus the partly visible one.
    static constexpr int PooledButtons = 18;

    static StageScreen& Build(engine::GameObject& screenObject);
    static engine::GameObject& BuildStageButton(engine::GameObject& parent);
};
