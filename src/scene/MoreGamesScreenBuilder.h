#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "MoreGames" screen: a card per game of the developer, and the developer's pages below them.
class MoreGamesScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
