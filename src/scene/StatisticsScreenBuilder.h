#pragma once

#include "engine/GameObject.h"

class StatisticsScreen;

// The "Statistics" screen: mode tabs, the symbol grid shaded by accuracy, the most confused pairs, the plot
// of the last 30 days and the streak.
class StatisticsScreenBuilder {
public:
    static StatisticsScreen& Build(engine::GameObject& screenObject);
};
