/*
 * Callback interface whose implementer learns through one flag how a load ended.
 */
#pragma once

class IRemoteConfigObserver {
public:
    virtual ~IRemoteConfigObserver() = default;
    virtual void OnRemoteConfigLoadComplete(bool success) = 0;
};
