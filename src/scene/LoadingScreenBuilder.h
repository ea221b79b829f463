#pragma once

#include "engine/GameObject.h"

class Loading;

// The "Loading" screen: the game's name over the deep background and the animated loading text.
class LoadingScreenBuilder {
public:
    static Loading& Build(engine::GameObject& screenObject);
};
