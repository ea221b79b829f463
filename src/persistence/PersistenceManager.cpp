/*
 * Forwards flag operations to a strategy that Setup creates. Until Setup has run, and again after
 * Reset, each operation logs a warning naming itself and returns without touching the strategy,
 * with reads answering false.
 */
#include "persistence/PersistenceManager.h"

#include "persistence/BriskoLogger.h"
#include "persistence/LocalPersistenceStrategy.h"

namespace Com::BriskoGameStudio::Persistence {

using Logger::BriskoLogger;

void PersistenceManager::Setup(PersistenceMode persistenceMode) {
    // An unsupported mode is logged but does not stop the setup; the local strategy is created
    // either way.
    if (persistenceMode != PersistenceMode::Local) {
        BriskoLogger::LogError("[PersistenceManager]: {Setup} PersistenceMode " +
                               std::to_string(static_cast<int>(persistenceMode)) +
                               " não suportado. O modo de persistencia local será utilizado por padrão.");
    }
    strategy = std::make_unique<Strategies::LocalPersistenceStrategy>();
    // Set after the strategy exists, because the operations dereference it on the strength of this
    // flag alone.
    initialized = true;
}

void PersistenceManager::Reset() {
    strategy.reset();
    initialized = false;
}

void PersistenceManager::WarnNotInitialized(const char* method) {
    BriskoLogger::LogWarning(
        std::string("[PersistenceManager]: {") + method +
        "} PersistenceManager não foi inicializado. Utilize o método \"Setup\" antes de realizar "
        "qualquer outra operação de persistência.");
}

bool PersistenceManager::Contains(const std::string& key) {
    if (!initialized) {
        WarnNotInitialized("Contains");
        // The same answer as for an absent key, so callers that must tell the two apart need
        // IsInitialized.
        return false;
    }
    return strategy->Contains(key);
}

void PersistenceManager::SetBool(const std::string& key, bool value) {
    if (!initialized) {
        WarnNotInitialized("SetBool");
        return;
    }
    strategy->SetBool(key, value);
}

bool PersistenceManager::GetBool(const std::string& key) {
    if (!initialized) {
        WarnNotInitialized("GetBool");
        return false;
    }
    return strategy->GetBool(key);
}

}  // namespace Com::BriskoGameStudio::Persistence
