#pragma once

#include <string>
#include <vector>

namespace Com::BriskoGameStudio::Networking::Response {

// The body of a successful transfer and the "erros" list the server put in it. Listed errors do not make
// a transfer fail; the receiver decides what they mean.
class HTTPResponse final {
public:
    explicit HTTPResponse(std::string rawData);

    bool HasErrors() const { return !errors.empty(); }
    const std::vector<std::string>& GetErrors() const { return errors; }
    const std::string& GetRawData() const { return rawData; }

private:
    std::vector<std::string> errors;
    std::string rawData;
};

}  // namespace Com::BriskoGameStudio::Networking::Response
