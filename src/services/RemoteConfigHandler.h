/*
 * Contract for a source of remote values, driven by RemoteConfigManager, which calls Init on
 * receiving the handler and passes on no load before that. RemoveObserver does nothing by default,
 * so a handler that keeps observer pointers has to override it.
 */
#pragma once

#include <string>

#include "services/IRemoteConfigData.h"
#include "services/IRemoteConfigObserver.h"

class RemoteConfigHandler {
public:
    virtual ~RemoteConfigHandler() = default;

    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadAsync(IRemoteConfigObserver* observer) = 0;
    virtual bool IsLoaded() const = 0;
    virtual IRemoteConfigData* GetRemoteConfigData() = 0;
    virtual int GetInt(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    // An observer going away before the answer came is not called.
    virtual void RemoveObserver(const IRemoteConfigObserver* observer) { (void)observer; }
};
