/*
 * Holds the single manager and passes its calls to the handler given to Init. The instance is made
 * on the first GetInstance, and until a handler arrives loads and data requests only log a
 * warning.
 */
#include "services/RemoteConfigManager.h"

#include <utility>

#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

namespace {

std::unique_ptr<RemoteConfigManager>& Instance() {
    static std::unique_ptr<RemoteConfigManager> instance;
    return instance;
}

}  // namespace

RemoteConfigManager& RemoteConfigManager::GetInstance() {
    auto& instance = Instance();
    if (!instance)
        instance = std::make_unique<RemoteConfigManager>();
    return *instance;
}

bool RemoteConfigManager::Exists() {
    // Looks without creating, unlike GetInstance, so asking does not bring a manager into being.
    return Instance() != nullptr;
}

void RemoteConfigManager::Reset() {
    // References obtained earlier from GetInstance dangle after this.
    Instance().reset();
}

void RemoteConfigManager::Init(std::shared_ptr<RemoteConfigHandler> handler) {
    remoteConfigHandler = std::move(handler);
    if (remoteConfigHandler)
        remoteConfigHandler->Init();
    // True only with a non-null handler, which is why the other methods use the pointer unchecked.
    // Passing null to Init makes the manager uninitialized again.
    initialized = remoteConfigHandler != nullptr;
}

bool RemoteConfigManager::IsInitialized() const {
    return initialized && remoteConfigHandler->IsInitialized();
}

void RemoteConfigManager::LoadAsync(IRemoteConfigObserver* observer) {
    if (!initialized) {
        BriskoLogger::LogWarning(
            "[RemoteConfigManager]: {LoadAsync} Tentando carregar configurações remotas antes de inicializar "
            "o "
            "RemoteConfigManager.");
        // The observer is not told about this refusal, so a caller must not wait for its callback.
        return;
    }
    remoteConfigHandler->LoadAsync(observer);
}

bool RemoteConfigManager::IsLoaded() const {
    return initialized && remoteConfigHandler->IsLoaded();
}

IRemoteConfigData* RemoteConfigManager::GetRemoteConfigData() {
    if (!initialized) {
        BriskoLogger::LogWarning(
            "[RemoteConfigManager]: {GetRemoteConfigData} Tentando obter dados do remote config antes de "
            "inicializar o RemoteConfigManager.");
        return nullptr;
    }
    return remoteConfigHandler->GetRemoteConfigData();
}
