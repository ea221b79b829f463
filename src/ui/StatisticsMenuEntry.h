#pragma once

#include "engine/Component.h"

// The menu's way to the statistics of the answer history, opened on the mode last played.
class StatisticsMenuEntry : public engine::Component {
public:
    void OnClick();
};
