#pragma once

#include "engine/GameObject.h"

class DrillScreen;

// The "Drill" screen: a practice or review round, the question on a card, four options below it, and the
// right answer beside the picked one after a mistake.
class DrillScreenBuilder {
public:
    static DrillScreen& Build(engine::GameObject& screenObject);
};
