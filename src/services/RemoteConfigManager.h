#pragma once

#include <memory>

#include "services/RemoteConfigHandler.h"

// The game's door to its remote switches, over whichever handler the start-up gave it.
class RemoteConfigManager {
public:
    static RemoteConfigManager& GetInstance();
    // Whether the manager was made at all this run.
    static bool Exists();

    void Init(std::shared_ptr<RemoteConfigHandler> remoteConfigHandler);
    bool IsInitialized() const;
    void LoadAsync(IRemoteConfigObserver* observer);
    bool IsLoaded() const;
    IRemoteConfigData* GetRemoteConfigData();
    void RemoveObserver(const IRemoteConfigObserver* observer) {
        if (remoteConfigHandler)
            remoteConfigHandler->RemoveObserver(observer);
    }

    // No manager, for the test harness.
    static void Reset();

private:
    std::shared_ptr<RemoteConfigHandler> remoteConfigHandler;
    bool initialized = false;
};
