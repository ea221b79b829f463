/*
 * Stores flags as integers in PlayerPrefs; writing maps true to 1 and false to 0, and reading
 * reverses it.
 */
#include "persistence/LocalPersistenceStrategy.h"

#include "engine/PlayerPrefs.h"

namespace Com::BriskoGameStudio::Persistence::Strategies {

bool LocalPersistenceStrategy::Contains(const std::string& key) const {
    return engine::PlayerPrefs::HasKey(key);
}

void LocalPersistenceStrategy::SetBool(const std::string& key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool LocalPersistenceStrategy::GetBool(const std::string& key) const {
    // An absent key gives false, and so does a stored 2, since nothing but 1 counts as true.
    return Contains(key) && GetInt(key) == 1;
}

int LocalPersistenceStrategy::GetInt(const std::string& key) const {
    return engine::PlayerPrefs::GetInt(key, MissingInt);
}

}  // namespace Com::BriskoGameStudio::Persistence::Strategies
