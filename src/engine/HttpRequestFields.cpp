// What a request holds before and after its transfer, the same for every transport (libcurl on the
// desktop, the page's fetch in the browser build).
#include <string>
#include <utility>

#include "engine/HttpRequest.h"

namespace engine {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

HttpRequest::HttpRequest(std::string method, std::string url)
    : method(std::move(method)), url(std::move(url)) {}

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
