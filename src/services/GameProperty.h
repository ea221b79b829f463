#pragma once

#include <string>

#include "services/GameName.h"

// One of the developer's other games, as the designer set it.
struct GameProperty {
    GameName gameName = GameName::GameA;
    std::string androidBundle;
    std::string iosAppId;

    GameName GetGameName() const { return gameName; }
    const std::string& GetAppId() const { return androidBundle; }
};
