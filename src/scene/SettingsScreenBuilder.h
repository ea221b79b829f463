#pragma once

#include "engine/GameObject.h"

class SettingsScreen;

// The "Settings" screen: the three switches, the two volumes and the language buttons.
class SettingsScreenBuilder {
public:
    static SettingsScreen& Build(engine::GameObject& screenObject);
};
