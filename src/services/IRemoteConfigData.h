#pragma once

// The game's typed view of its remote values.
class IRemoteConfigData {
public:
    virtual ~IRemoteConfigData() = default;
};
