#pragma once

#include "engine/GameObject.h"

// What the two symbol tables share.
class TableScreens {
public:
    // Last to first, as the lists are rebuilt on every show.
    static void DestroyChildren(engine::GameObject& container);
    // The scrolled content as tall as what it holds.
    static void FitContent(engine::GameObject& content, float height);
};
