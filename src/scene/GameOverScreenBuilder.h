#pragma once

#include "engine/GameObject.h"

class GameOver;

// The end-of-stage screen ("GameOver"): title, three stars, the result card of the stage's mode, the
// symbol-table button and the ways on.
class GameOverScreenBuilder {
public:
    static GameOver& Build(engine::GameObject& screenObject);
};
