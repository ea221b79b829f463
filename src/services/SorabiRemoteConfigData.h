#pragma once

#include "services/IRemoteConfigData.h"

class RemoteConfigHandler;
class SorabiRemoteConfigHandler;

// The game's own remote switch.
class SorabiRemoteConfigData : public IRemoteConfigData {
public:
    static constexpr const char* FTUEConfigKey = "ftue_enabled";

    explicit SorabiRemoteConfigData(const SorabiRemoteConfigHandler& remoteConfigHandler)
        : remoteConfigHandler(remoteConfigHandler) {}

    const RemoteConfigHandler& GetRemoteConfigHandler() const;
    // Sends a player who never finished a stage straight into the first one; false unless loaded and set.
    bool IsFTUEEnabled() const;

    // The manager's data when the start-up made and initialized it, else null; what the game flow reads.
    static const SorabiRemoteConfigData* FromManager();

private:
    const SorabiRemoteConfigHandler& remoteConfigHandler;
};
