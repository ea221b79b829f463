/*
 * The storage interface behind PersistenceManager, which owns its implementation through a pointer
 * to this type.
 */
#pragma once

#include <string>

namespace Com::BriskoGameStudio::Persistence::Interfaces {

class IPersistenceStrategy {
public:
    // Virtual because that owner deletes through the base.
    virtual ~IPersistenceStrategy() = default;
    virtual bool Contains(const std::string& key) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key) const = 0;
};

}  // namespace Com::BriskoGameStudio::Persistence::Interfaces
