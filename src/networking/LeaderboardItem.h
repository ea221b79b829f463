/*
 * Holds one leaderboard row as plain values. An item owns its player and passes on the player's id
 * and name, so readers need not reach into it. Only the rank has a setter, because it is assigned
 * again once the whole list is known.
 */
#pragma once

#include <string>

// An id of 0 is the default and also stands for an id that did not fit an int when decoded.
class LeaderboardPlayer {
public:
    LeaderboardPlayer() = default;
    LeaderboardPlayer(int id, std::string name) : id(id), name(std::move(name)) {}
    int GetId() const { return id; }
    const std::string& GetName() const { return name; }

private:
    int id = 0;
    std::string name;
};

// One entry of a stage's leaderboard.
class LeaderboardItem {
public:
    LeaderboardItem() = default;
    LeaderboardItem(int rankingPosition, LeaderboardPlayer player, int stars, int score, double time)
        : rankingPosition(rankingPosition),
          player(std::move(player)),
          stars(stars),
          score(score),
          time(time) {}

    // Takes the rank as shown, counted from 1 by LeaderboardResponseBody::Init.
    void SetRankingPosition(int position) { rankingPosition = position; }
    int GetRankPosition() const { return rankingPosition; }
    int GetPlayerId() const { return player.GetId(); }
    const std::string& GetPlayerName() const { return player.GetName(); }
    int GetStars() const { return stars; }
    int GetScore() const { return score; }
    double GetTime() const { return time; }

private:
    int rankingPosition = 0;
    LeaderboardPlayer player;
    int stars = 0;
    int score = 0;
    double time = 0.0;
};
