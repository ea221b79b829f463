/*
 * Sends GET and POST requests through a chain of overloads. The short forms fill in null headers,
 * null callbacks or a time-out of 0 and forward to the fullest form for their kind of body. That
 * form creates the engine request, sets it up and gives it to WebRequest::Start, which takes
 * ownership and returns the shared handle. JSON posts take one extra step through the overload
 * that accepts a finished request. Everything about a request must be set before Start, since the
 * pointer is moved away there.
 */
#include "networking/HTTPRequester.h"

namespace Com::BriskoGameStudio::Networking {

using Request::WebRequest;

// Null means no extra headers and leaves the request as it is. An empty map has the same effect,
// so callers need not tell the two apart.
void HTTPRequester::SetHeaders(engine::HttpRequest& request, const Headers* headers) {
    if (headers == nullptr)
        return;
    // A std::map is walked in ascending key order and compares names case-sensitively, so
    // "Content-Type" and "content-type" would be two entries, both passed on, the capitalised one
    // first.
    for (const auto& [name, value] : *headers)
        request.SetHeader(name, value);
}

// --- GET ---------------------------------------------------------------------------------------

HTTPRequester::WebRequestPtr HTTPRequester::DoGet(const std::string& uri, CompleteCallback completeCallback,
                                                  FailCallback failCallback) {
    // The callbacks are moved at each step of the chain, so they are handed along rather than
    // copied again for every overload.
    return DoGet(uri, nullptr, std::move(completeCallback), std::move(failCallback), 0);
}

// For a time-out without extra headers; the null sent on makes SetHeaders return at once.
HTTPRequester::WebRequestPtr HTTPRequester::DoGet(const std::string& uri, CompleteCallback completeCallback,
                                                  FailCallback failCallback, int timeout) {
    return DoGet(uri, nullptr, std::move(completeCallback), std::move(failCallback), timeout);
}

// For extra headers without a time-out; the 0 sent on is the value for none.
HTTPRequester::WebRequestPtr HTTPRequester::DoGet(const std::string& uri, const Headers* headers,
                                                  CompleteCallback completeCallback,
                                                  FailCallback failCallback) {
    return DoGet(uri, headers, std::move(completeCallback), std::move(failCallback), 0);
}

// The other GET forms end here, so a change to how a GET is built belongs in this one. No body or
// content type is set.
HTTPRequester::WebRequestPtr HTTPRequester::DoGet(const std::string& uri, const Headers* headers,
                                                  CompleteCallback completeCallback,
                                                  FailCallback failCallback, int timeout) {
    auto request = std::make_unique<engine::HttpRequest>("GET", uri);
    // The value is passed on unchecked; a negative number reaches the engine request as it is.
    request->SetTimeout(timeout);
    SetHeaders(*request, headers);
    return WebRequest::Start(std::move(request), std::move(completeCallback), std::move(failCallback));
}

// --- POST of a form ----------------------------------------------------------------------------

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData) {
    // Both callbacks are null, so no code of the caller's is told of success or failure.
    return DoPost(uri, formData, nullptr, nullptr, nullptr, 0);
}

// Like the two-argument form, but with a limit on how long the post may take.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData,
                                                   int timeout) {
    return DoPost(uri, formData, nullptr, nullptr, nullptr, timeout);
}

// With callbacks and no headers, the request carries just the form's own content type.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData,
                                                   CompleteCallback completeCallback,
                                                   FailCallback failCallback) {
    return DoPost(uri, formData, nullptr, std::move(completeCallback), std::move(failCallback), 0);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData,
                                                   CompleteCallback completeCallback,
                                                   FailCallback failCallback, int timeout) {
    return DoPost(uri, formData, nullptr, std::move(completeCallback), std::move(failCallback), timeout);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData,
                                                   const Headers* headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback) {
    return DoPost(uri, formData, headers, std::move(completeCallback), std::move(failCallback), 0);
}

// The other form posts end here. It starts the request itself instead of going through the
// overload for finished requests, so a step added there does not reach form posts.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const WebForm& formData,
                                                   const Headers* headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback, int timeout) {
    auto request = std::make_unique<engine::HttpRequest>("POST", uri);
    // The form is encoded now, during the call; changes made to it afterwards do not alter this
    // request's body.
    request->SetBody(formData.Encode());
    request->SetHeader("Content-Type", WebForm::CONTENT_TYPE);
    request->SetTimeout(timeout);
    // Comes after the form's own "Content-Type", the same order as for JSON, so a header given by
    // the caller is set last.
    SetHeaders(*request, headers);
    return WebRequest::Start(std::move(request), std::move(completeCallback), std::move(failCallback));
}

// --- POST of JSON ------------------------------------------------------------------------------

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody) {
    // The second argument's type selects the JSON chain; the text is sent as given and is not
    // parsed or checked here.
    return DoPost(uri, jsonBody, nullptr, nullptr, nullptr, 0);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   int timeout) {
    return DoPost(uri, jsonBody, nullptr, nullptr, nullptr, timeout);
}

// Lets a caller add headers to a post whose outcome it does not follow.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers* headers) {
    return DoPost(uri, jsonBody, headers, nullptr, nullptr, 0);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers* headers, int timeout) {
    return DoPost(uri, jsonBody, headers, nullptr, nullptr, timeout);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers* headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback) {
    return DoPost(uri, jsonBody, headers, std::move(completeCallback), std::move(failCallback), 0);
}

// The other JSON posts end here. It sets up the body and the defaults, then leaves the caller's
// headers and the start to the overload for finished requests.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers* headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback, int timeout) {
    auto request = std::make_unique<engine::HttpRequest>("POST", uri);
    // std::string already holds UTF-8 bytes, with no byte-order mark.
    request->SetBody(jsonBody);
    // Set for JSON posts only; the form and GET paths do not make this call.
    request->SetBodyReceiver(true);
    request->SetHeader("Content-Type", "application/json");
    request->SetTimeout(timeout);
    return DoPost(std::move(request), headers, std::move(completeCallback), std::move(failCallback));
}

// Takes the request by unique_ptr, so the caller gives it up and cannot change it once started.
// The pointer must not be null, because SetHeaders receives the dereferenced request.
HTTPRequester::WebRequestPtr HTTPRequester::DoPost(std::unique_ptr<engine::HttpRequest> request,
                                                   const Headers* headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback) {
    // After the request's own headers, so a caller's "Content-Type" wins.
    SetHeaders(*request, headers);
    return WebRequest::Start(std::move(request), std::move(completeCallback), std::move(failCallback));
}

}  // namespace Com::BriskoGameStudio::Networking
