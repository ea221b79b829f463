/*
 * Reports the click to analytics before looking for the manager, so it counts even when none
 * exists.
 */
#include "services/PlayGameButton.h"

#include "services/AnalyticsManager.h"
#include "services/MoreGamesManager.h"

void PlayGameButton::OnClick() {
    AnalyticsManager::OnPlayMoreGames(GameNameExtension::GetName(gameName));
    if (MoreGamesManager* manager = MoreGamesManager::GetInstance())
        manager->OpenGameStoreByName(gameName);
}
