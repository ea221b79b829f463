#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Com::BriskoGameStudio::Networking {

// Named fields sent as application/x-www-form-urlencoded, in the order they were added.
class WebForm {
public:
    void AddField(std::string name, std::string value) {
        fields.emplace_back(std::move(name), std::move(value));
    }
    std::string Encode() const;
    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace Com::BriskoGameStudio::Networking
