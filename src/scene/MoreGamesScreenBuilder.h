#pragma once

#include "engine/GameObject.h"

class MoreGamesScreen;

// The "MoreGames" screen: a card per game of the developer, and the developer's pages below them.
class MoreGamesScreenBuilder {
public:
    static MoreGamesScreen& Build(engine::GameObject& screenObject);
};
