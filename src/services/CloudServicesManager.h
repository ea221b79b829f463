#pragma once

#include "platform/AnalyticsService.h"
#include "services/ICloudServicesObserver.h"

// Brings up the analytics service and its crash reporter once at start-up. Until they report ready,
// analytics events are dropped; after a failed check they stay dropped for the run.
class CloudServicesManager {
public:
    static CloudServicesManager& GetInstance();

    // The observer is told the outcome once, in a later frame, and then forgotten.
    void Init(ICloudServicesObserver* observer);
    bool IsInitialized() const { return initialized; }
    // An observer going away before the answer came is not called.
    void RemoveObserver(const ICloudServicesObserver* gone) {
        if (observer.Is(gone))
            observer.Reset();
    }

    // A fresh manager, for the test harness.
    static void Reset();

private:
    void OnDependencyCheckComplete(platform::DependencyStatus status);

    engine::WeakObserver<ICloudServicesObserver> observer;
    bool initialized = false;
};
