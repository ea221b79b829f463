#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The developer's other games.
enum class GameName : std::int32_t { GameA = 1, GameB = 2, GameC = 3 };

class GameNameExtension {
public:
    // "GameA", "GameB", "GameC"; the decimal value for anything else.
    static std::string GetName(GameName gameName);
    static std::optional<GameName> FromName(std::string_view name);
};
