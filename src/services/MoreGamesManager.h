#pragma once

#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "services/GameProperty.h"

// Opens the store pages of the developer's other games.
class MoreGamesManager : public engine::SceneSingleton<MoreGamesManager> {
public:
    static constexpr const char* STORE_URL = "market://details?id=";
    static constexpr const char* GamesAssetPath = "Settings/MoreGames";

    explicit MoreGamesManager(std::vector<GameProperty> games) : games(std::move(games)) {}

    // The designer's list from its asset; a damaged or missing asset gives an empty list and a warning.
    static std::vector<GameProperty> LoadGames();

    void OpenGameStoreByName(GameName gameName);
    const std::vector<GameProperty>& GetGames() const { return games; }

private:
    std::vector<GameProperty> games;
};
