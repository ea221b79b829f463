/*
 * Answers the game's switch by asking the handler it was built with at each call, so no value is
 * cached here.
 */
#include "services/SorabiRemoteConfigData.h"

#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigHandler.h"

const RemoteConfigHandler& SorabiRemoteConfigData::GetRemoteConfigHandler() const {
    return remoteConfigHandler;
}

bool SorabiRemoteConfigData::IsFTUEEnabled() const {
    return remoteConfigHandler.GetBool(FTUEConfigKey);
}

const SorabiRemoteConfigData* SorabiRemoteConfigData::FromManager() {
    if (!RemoteConfigManager::Exists())
        return nullptr;
    RemoteConfigManager& manager = RemoteConfigManager::GetInstance();
    if (!manager.IsInitialized())
        return nullptr;
    // The cast gives null when the manager holds no data or another kind, so callers need one null
    // check.
    return dynamic_cast<const SorabiRemoteConfigData*>(manager.GetRemoteConfigData());
}
