#pragma once

#include <memory>
#include <string>

#include "persistence/IPersistenceStrategy.h"
#include "persistence/PersistenceMode.h"

namespace Com::BriskoGameStudio::Persistence {

// Static facade for flags; a strategy does the work. Used before Setup it warns and stores nothing.
class PersistenceManager {
public:
    static void Setup(PersistenceMode persistenceMode);
    static bool Contains(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);

    static bool IsInitialized() { return initialized; }
    // Back to the state before Setup.
    static void Reset();

private:
    static void WarnNotInitialized(const char* method);

    static inline bool initialized = false;
    static inline std::unique_ptr<Interfaces::IPersistenceStrategy> strategy;
};

}  // namespace Com::BriskoGameStudio::Persistence
