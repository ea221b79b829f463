/*
 * Loads the remote configuration as one start-up step. Initialize sets up the manager, starts the
 * load with this object as observer, then waits frame by frame until a status is set. The status
 * comes from OnRemoteConfigLoadComplete or from the timeout, whichever is first, and the later one
 * is ignored.
 */
#include "game/RemoteConfigInitializationHandler.h"

#include <memory>
#include <string>

#include "engine/Time.h"
#include "persistence/BriskoLogger.h"
#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigHandler.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

RemoteConfigInitializationHandler::~RemoteConfigInitializationHandler() {
    // Checked first, so that teardown does not ask for a manager that no longer exists.
    if (RemoteConfigManager::Exists())
        RemoteConfigManager::GetInstance().RemoveObserver(this);
}

engine::Routine RemoteConfigInitializationHandler::Initialize() {
    RemoteConfigManager& manager = RemoteConfigManager::GetInstance();
    manager.Init(std::make_shared<SorabiRemoteConfigHandler>());
    if (!manager.IsInitialized()) {
        BriskoLogger::LogWarning(
            "[RemoteConfigInitializationHandler]: {Initialize} Tentando carregar configurações do "
            "RemoteConfig "
            "antes de inicializá-lo. Utilize o método \"Init();\" para inicializar o RemoteConfig antes de "
            "tentar carregar as configurações.");
        // Nothing will answer; waiting would only hold the loading screen.
        SetSystemInitializationStatus(SystemInitializationStatus::Error);
        co_await engine::NextFrame{};
        co_return;
    }
    // A finished load is not repeated; the values already there count as success.
    if (manager.IsLoaded()) {
        BriskoLogger::LogWarning(
            "[RemoteConfigInitializationHandler]: {Initialize} Configurações remotas já foram carregas. "
            "RemoteConfig não será carregado novamente.");
        SetSystemInitializationStatus(SystemInitializationStatus::Initialized);
        co_await engine::NextFrame{};
        co_return;
    }
    // Unscaled time keeps the limit in real seconds even if the game clock is slowed or stopped.
    // It is read before LoadAsync, so time spent in that call counts as well.
    const float startedAt = engine::Time::GetUnscaledTime();
    manager.LoadAsync(this);
    co_await engine::NextFrame{};
    // OnRemoteConfigLoadComplete ends this loop by setting a status. With a start at 10.0 and the
    // 3 second limit, the step gives up on the first frame at or after 13.0.
    while (!IsFinished()) {
        if (engine::Time::GetUnscaledTime() - startedAt >= AnswerTimeoutSeconds) {
            BriskoLogger::LogWarning(
                "[RemoteConfigInitializationHandler]: {Initialize} Configurações remotas não responderam "
                "em " +
                std::to_string(static_cast<int>(AnswerTimeoutSeconds)) +
                " segundos. RemoteConfig utilizará valores padrão.");
            SetSystemInitializationStatus(SystemInitializationStatus::Error);
            break;
        }
        co_await engine::NextFrame{};
    }
}

void RemoteConfigInitializationHandler::OnRemoteConfigLoadComplete(bool success) {
    // An answer after the step gave up changes nothing here; the values still count for this run.
    if (IsFinished())
        return;
    if (success) {
        SetSystemInitializationStatus(SystemInitializationStatus::Initialized);
        return;
    }
    BriskoLogger::LogWarning(
        "[RemoteConfigInitializationHandler]: {OnRemoteConfigLoadComplete} Configurações remotas NÃO foram "
        "carregas. RemoteConfig utilizará valores padrão.");
    // A failed load ends the wait at once, without using up the rest of the timeout.
    SetSystemInitializationStatus(SystemInitializationStatus::Error);
}
