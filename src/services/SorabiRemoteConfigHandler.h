/*
 * Owns the game's config data, which in turn reads its values back through this handler.
 */
#pragma once

#include "services/CloudRemoteConfigHandler.h"
#include "services/SorabiRemoteConfigData.h"

class SorabiRemoteConfigHandler : public CloudRemoteConfigHandler {
public:
    /* The data's constructor just binds the reference, so passing a half-built handler is fine. */
    SorabiRemoteConfigHandler() : remoteConfigData(*this) {}

    IRemoteConfigData* GetRemoteConfigData() override { return &remoteConfigData; }

private:
    SorabiRemoteConfigData remoteConfigData;
};
