#pragma once

#include <string>

// The name this player's results carry on the online leaderboard. Until the player picks one, it is the
// sign-in's (the configured name or the account's); nothing is posted until the player has agreed once
// to show it, since everyone who opens the leaderboard can read it.
class LeaderboardName {
public:
    static constexpr const char* NameKey = "leaderboardName";
    static constexpr const char* ConfirmedKey = "leaderboardNameConfirmed";
    static constexpr int MaxCharacters = 24;

    static std::string Get();
    static bool IsConfirmed();
    // Stores the name, without the blanks around it; false, storing nothing, when no name is left.
    static bool Set(const std::string& name);
    // The player's yes to showing this name.
    static bool Confirm(const std::string& name);
};
