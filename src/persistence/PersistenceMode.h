/*
 * Names the storage modes for PersistenceManager::Setup, which logs an error for values other than
 * Local.
 */
#pragma once

namespace Com::BriskoGameStudio::Persistence {

enum class PersistenceMode { Local = 0 };

}  // namespace Com::BriskoGameStudio::Persistence
