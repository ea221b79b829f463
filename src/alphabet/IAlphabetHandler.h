#pragma once

#include <string>
#include <vector>

// Keeps the romaji of the current level window of one alphabet family and draws from it.
class IAlphabetHandler {
public:
    virtual ~IAlphabetHandler() = default;
    virtual void Init(int minLevel, int maxLevel) = 0;
    virtual bool IsRomajiAvailable(const std::string& romaji) const = 0;
    virtual std::string GetRandomRomaji() const = 0;
    virtual const std::vector<std::string>& GetAvailableRomajis() const = 0;
    virtual int GetAvailableRomajisCount() const = 0;
};
