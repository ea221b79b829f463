#pragma once

#include <string>
#include <vector>

#include "networking/HTTPResponse.h"

namespace Com::BriskoGameStudio::Networking::Response {

// A typed view of a response. The subclass decodes the body in Init, which its own constructor calls
// through Decorate (a base constructor cannot reach the subclass's override), so a wrapper is fully
// decoded once constructed.
class BaseHTTPResponseDecorator {
public:
    virtual ~BaseHTTPResponseDecorator() = default;

    bool HasErrors() const { return response.HasErrors(); }
    const std::vector<std::string>& GetErrors() const { return response.GetErrors(); }

protected:
    explicit BaseHTTPResponseDecorator(HTTPResponse response) : response(std::move(response)) {}
    virtual void Init(const std::string& rawData) = 0;
    void Decorate() { Init(response.GetRawData()); }

    HTTPResponse response;
};

}  // namespace Com::BriskoGameStudio::Networking::Response
