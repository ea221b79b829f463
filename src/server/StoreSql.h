/*
 * Keeps one best result per player, game mode and stage, and defines what better means: more
 * stars, then a higher score, then a shorter duration. That order is written out in the upsert's
 * WHERE, the board's ORDER BY and the index, which have to change together.
 */
#pragma once

// The statements both stores run, written once with $n placeholders (the SQLite store turns them into ?n).
namespace server::StoreSql {

// The update on conflict also makes RETURNING give the id of a player who already exists; DO
// NOTHING would return no row.
inline constexpr const char* UPSERT_PLAYER =
    "INSERT INTO players (platform, platform_user_id, name) VALUES ($1, $2, $3) "
    "ON CONFLICT (platform, platform_user_id) DO UPDATE SET name = excluded.name RETURNING id";

// The WHERE keeps the stored row unless the new one ranks above it.
inline constexpr const char* UPSERT_RESULT =
    "INSERT INTO results (player_id, game_mode, stage, stars, score, duration) "
    "VALUES ($1, $2, $3, $4, $5, $6) "
    "ON CONFLICT (player_id, game_mode, stage) DO UPDATE SET "
    "stars = excluded.stars, score = excluded.score, duration = excluded.duration "
    "WHERE excluded.stars > results.stars "
    "OR (excluded.stars = results.stars AND excluded.score > results.score) "
    "OR (excluded.stars = results.stars AND excluded.score = results.score "
    "AND excluded.duration < results.duration)";

// The player id settles full ties, so equal results keep the same order from one read to the next.
inline constexpr const char* TOP =
    "SELECT p.id, p.name, r.stars, r.score, r.duration FROM results r "
    "JOIN players p ON p.id = r.player_id WHERE r.game_mode = $1 AND r.stage = $2 "
    "ORDER BY r.stars DESC, r.score DESC, r.duration ASC, p.id ASC LIMIT $3";

// Needs the players table, which each store has to create beforehand.
inline constexpr const char* CREATE_RESULTS =
    "CREATE TABLE IF NOT EXISTS results ("
    " player_id BIGINT NOT NULL REFERENCES players (id),"
    " game_mode INTEGER NOT NULL, stage INTEGER NOT NULL,"
    " stars INTEGER NOT NULL, score INTEGER NOT NULL, duration DOUBLE PRECISION NOT NULL,"
    " PRIMARY KEY (player_id, game_mode, stage))";

inline constexpr const char* CREATE_RANK_INDEX =
    "CREATE INDEX IF NOT EXISTS results_rank ON results "
    "(game_mode, stage, stars DESC, score DESC, duration ASC)";

}  // namespace server::StoreSql
