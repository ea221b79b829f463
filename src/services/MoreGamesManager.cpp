/*
 * Reads the list of other games from a JSON asset and opens a chosen game's store page. LoadGames
 * checks each entry on its own, so one bad entry costs only itself, and the result is meant for
 * the constructor. OpenGameStoreByName then looks a game up in that list and hands its address to
 * OutboundLink.
 */
#include "services/MoreGamesManager.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "services/OutboundLink.h"

namespace {

// The order must follow the GameName values: the name at index i belongs to value i + 1.
constexpr std::array<const char*, 3> GameNames{"GameA", "GameB", "GameC"};

}  // namespace

std::string GameNameExtension::GetName(GameName gameName) {
    const int value = static_cast<int>(gameName);
    // Value 2 reads index 1, "GameB"; a value outside the list, such as 7, gives "7" instead of
    // reading past the array.
    if (value >= 1 && value <= static_cast<int>(GameNames.size()))
        return GameNames[static_cast<std::size_t>(value - 1)];
    return std::to_string(value);
}

// The match is exact, upper and lower case included; a match at index 0 gives GameA, value 1.
std::optional<GameName> GameNameExtension::FromName(std::string_view name) {
    for (std::size_t i = 0; i < GameNames.size(); ++i) {
        if (name == GameNames[i])
            return static_cast<GameName>(i + 1);
    }
    return std::nullopt;
}

std::vector<GameProperty> MoreGamesManager::LoadGames() {
    std::vector<GameProperty> games;
    const auto json = engine::Resources::LoadJson(GamesAssetPath);
    if (!json) {
        engine::Debug::LogWarning(std::string("[MoreGamesManager]: {LoadGames} No list of games at ") +
                                  GamesAssetPath + "; the more-games buttons open nothing.");
        return games;
    }
    // The pointer refers into json, so json has to outlive the loop below.
    const nlohmann::json* list = json->is_object() && json->contains("games") ? &(*json)["games"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Debug::LogWarning(std::string("[MoreGamesManager]: {LoadGames} ") + GamesAssetPath +
                                  " is not a list of games; the more-games buttons open nothing.");
        return games;
    }
    for (const auto& entry : *list) {
        // The object test comes first because nlohmann's value() throws on anything but an object.
        // A missing key yields a null default, which is not a string, so it ends as no name.
        const auto name = entry.is_object() && entry.value("gameName", nlohmann::json()).is_string()
                              ? GameNameExtension::FromName(entry["gameName"].get<std::string>())
                              : std::nullopt;
        // Testing name first keeps value() away from entries that are not objects, since those
        // never get a name.
        if (!name || !entry.value("androidBundle", nlohmann::json()).is_string()) {
            engine::Debug::LogWarning(std::string("[MoreGamesManager]: {LoadGames} An entry of ") +
                                      GamesAssetPath +
                                      " has no known gameName or no androidBundle; it is left out.");
            continue;
        }
        // The iOS id may be left out, but a number or null where its text belongs is a slip of the file.
        if (entry.contains("iosAppId") && !entry["iosAppId"].is_string()) {
            engine::Debug::LogWarning(std::string("[MoreGamesManager]: {LoadGames} The entry ") +
                                      GameNameExtension::GetName(*name) + " of " + GamesAssetPath +
                                      " has an iosAppId that is not a text; it is left out.");
            continue;
        }
        games.push_back({*name, entry["androidBundle"].get<std::string>(), entry.value("iosAppId", "")});
    }
    return games;
}

// When the list holds the same game twice, the first entry wins.
void MoreGamesManager::OpenGameStoreByName(GameName gameName) {
    const GameProperty* found = nullptr;
    for (const auto& game : games) {
        if (game.GetGameName() == gameName) {
            found = &game;
            break;
        }
    }
    const std::string name = GameNameExtension::GetName(gameName);
    if (!found) {
        engine::Debug::LogWarning(
            "[MoreGamesManager]: {OpenGameStoreByName} Não foi possível identificar URL do jogo a partir do "
            "nome \"" +
            name + "\".");
        return;
    }
    // GetAppId returns the Android bundle, which is what the store prefix expects; the iOS id
    // plays no part here.
    const std::string url = STORE_URL + found->GetAppId();
    if (!OutboundLink::Open(url))
        engine::Debug::LogError(
            "[MoreGamesManager]: {OpenGameStoreByName} Não foi possível abrir a URL da loja do jogo \"" +
            name + "\". URL: " + url);
}
