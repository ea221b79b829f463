#include "networking/HTTPResponse.h"

#include "protocol/JsonForms.h"

namespace Com::BriskoGameStudio::Networking::Response {

// A body that is not JSON, or whose "erros" is not an array, simply has no listed errors.
HTTPResponse::HTTPResponse(std::string rawData)
    : errors(protocol::JsonForms::ReadErrors(rawData)), rawData(std::move(rawData)) {}

}  // namespace Com::BriskoGameStudio::Networking::Response
