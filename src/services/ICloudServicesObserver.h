/*
 * Callback interface that hands its implementer one success flag when initialization ends.
 */
#pragma once

class ICloudServicesObserver {
public:
    virtual ~ICloudServicesObserver() = default;
    virtual void OnCloudServicesInitializationComplete(bool success) = 0;
};
