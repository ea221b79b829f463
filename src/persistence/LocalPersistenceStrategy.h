#pragma once

#include <climits>
#include <string>

#include "persistence/IPersistenceStrategy.h"

namespace Com::BriskoGameStudio::Persistence::Strategies {

// Flags in the preference store: an integer entry, 1 for true and 0 for false.
class LocalPersistenceStrategy : public Interfaces::IPersistenceStrategy {
public:
    static constexpr int MissingInt = INT_MIN;

    bool Contains(const std::string& key) const override;
    void SetBool(const std::string& key, bool value) override;
    // True only for an entry holding exactly 1.
    bool GetBool(const std::string& key) const override;
    // The stored integer, or MissingInt when the key is absent.
    int GetInt(const std::string& key) const;
};

}  // namespace Com::BriskoGameStudio::Persistence::Strategies
