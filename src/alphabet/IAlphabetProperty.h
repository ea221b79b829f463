#pragma once

#include <string>

// What a displayable symbol offers: its written form and whether it answers to a romaji.
class IAlphabetProperty {
public:
    virtual ~IAlphabetProperty() = default;
    virtual const std::string& GetSymbol() const = 0;
    virtual bool Match(const std::string& romaji) const = 0;
};
