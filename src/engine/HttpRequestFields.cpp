// What a request holds before and after its transfer, the same for every transport (libcurl on the
// desktop, the page's fetch in the browser build).
#include <string>
#include <utility>

#include "engine/HttpRequest.h"
#include "protocol/Digest.h"
#include "protocol/PercentEncoding.h"

namespace engine {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Where the user part of an address is: after "scheme://", up to the last "@" before the host ends.
struct UserPart {
    std::size_t start = 0;
    std::size_t at = std::string::npos;
};

UserPart FindUserPart(const std::string& url) {
    auto scheme = url.find("://");
    UserPart part;
    part.start = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t end = url.find_first_of("/?#", part.start);
    part.at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (part.at != std::string::npos && part.at < part.start)
        part.at = std::string::npos;
    return part;
}

}  // namespace

std::string HttpRequest::WithoutUserPart(const std::string& url) {
    UserPart part = FindUserPart(url);
    if (part.at == std::string::npos)
        return url;
    return url.substr(0, part.start) + url.substr(part.at + 1);
}

HttpRequest::HttpRequest(std::string method, std::string address) : method(std::move(method)) {
    UserPart part = FindUserPart(address);
    if (part.at == std::string::npos) {
        url = std::move(address);
        return;
    }
    // The page's fetch refuses an address with credentials, and an address may end up in a log.
    std::string_view user(address.data() + part.start, part.at - part.start);
    auto colon = user.find(':');
    using protocol::PercentEncoding;
    std::string pair =
        PercentEncoding::Decode(user.substr(0, colon)) + ":" +
        (colon == std::string_view::npos ? "" : PercentEncoding::Decode(user.substr(colon + 1)));
    SetHeader("Authorization", "Basic " + protocol::Digest::Base64Encode(pair));
    url = address.substr(0, part.start) + address.substr(part.at + 1);
}

HttpRequest::~HttpRequest() {
    Detach();
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    headers[Lower(name)] = name + ": " + value;
}

void HttpRequest::SetBody(std::string bytes) {
    requestBody = std::move(bytes);
}

void HttpRequest::SetTimeout(int seconds) {
    timeoutSeconds = seconds > 0 ? seconds : 0;
}

void HttpRequest::SetBodyReceiver(bool keep) {
    keepBody = keep;
}

void HttpRequest::Finish(Result outcome, long code, std::optional<std::string> message) {
    Detach();
    result = outcome;
    responseCode = code;
    error = std::move(message);
}

}  // namespace engine
