#pragma once

#include <string>

// What a romaji picker draws its questions from.
class IRomajiPickerSource {
public:
    virtual ~IRomajiPickerSource() = default;

    // One random candidate; it may still be refused by IsRomajiAvailable.
    virtual std::string GetRandomRomaji() const = 0;
    virtual int GetAvailableRomajiCount() const = 0;
    virtual bool IsRomajiAvailable(const std::string& romaji) const = 0;
};
