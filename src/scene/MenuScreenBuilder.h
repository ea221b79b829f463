#pragma once

#include "engine/GameObject.h"

class Menu;

// The "Menu" screen: a large button per game mode with its stars, and the way to settings, about and more
// games with one hint balloon above them.
class MenuScreenBuilder {
public:
    static Menu& Build(engine::GameObject& screenObject);
};
