/*
 * Checks the dependencies of the cloud services and passes the outcome to one waiting observer.
 * Init stores the observer and starts the check; the answer reaches OnDependencyCheckComplete
 * through the singleton, which settles the flag before it notifies.
 */
#include "services/CloudServicesManager.h"

#include <memory>
#include <string>

#include "engine/Application.h"
#include "persistence/BriskoLogger.h"
#include "platform/Services.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

namespace {

// Returns the owning pointer by reference so Reset can empty it and GetInstance can fill it again.
// A reference obtained from GetInstance dangles after Reset.
std::unique_ptr<CloudServicesManager>& Instance() {
    static std::unique_ptr<CloudServicesManager> instance;
    return instance;
}

}  // namespace

CloudServicesManager& CloudServicesManager::GetInstance() {
    auto& instance = Instance();
    if (!instance)
        instance = std::make_unique<CloudServicesManager>();
    return *instance;
}

void CloudServicesManager::Reset() {
    Instance().reset();
}

void CloudServicesManager::Init(ICloudServicesObserver* observer) {
    this->observer = observer;
    // The answer comes back through the singleton, not this pointer, so a reset in between is harmless.
    platform::Services::Analytics().CheckDependencies(
        [](platform::DependencyStatus status) { GetInstance().OnDependencyCheckComplete(status); });
}

void CloudServicesManager::OnDependencyCheckComplete(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        initialized = false;
        BriskoLogger::LogError(
            std::string(
                "[CloudServicesManager]: {Init} Não foi possível resolver as dependências dos serviços "
                "de nuvem. Status: ") +
            platform::DependencyStatusExtension::GetName(status) + ".");
    } else {
        platform::Services::Analytics().SetCrashUserId(engine::Application::DeviceUniqueIdentifier());
        initialized = true;
        BriskoLogger::Log("[CloudServicesManager]: {Init} Serviços de nuvem inicializados com sucesso.");
    }
    // The observer is taken out and cleared before the call, so a callback that runs Init again
    // does not have its new observer wiped afterwards.
    ICloudServicesObserver* toTell = observer.Get();
    observer.Reset();
    if (toTell)
        toTell->OnCloudServicesInitializationComplete(initialized);
}
