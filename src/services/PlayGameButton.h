#pragma once

#include "engine/Component.h"
#include "services/GameName.h"

// Sits beside a game's button on the more-games screen; the builder binds the click to OnClick.
class PlayGameButton : public engine::Component {
public:
    explicit PlayGameButton(GameName gameName) : gameName(gameName) {}

    void OnClick();
    GameName GetGameName() const { return gameName; }

private:
    GameName gameName;
};
