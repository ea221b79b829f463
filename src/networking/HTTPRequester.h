/*
 * Offers static functions that send a GET, a form or a JSON text in one call. The type of the
 * second DoPost argument chooses between form and JSON, and the remaining arguments choose how
 * much the caller specifies. Shorter overloads forward to the longest of their group, so defaults
 * for headers, callbacks and time-out are filled in along the way. The class holds no data, so one
 * call leaves nothing behind in it for the next.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/HttpRequest.h"
#include "networking/WebForm.h"
#include "networking/WebRequest.h"

namespace Com::BriskoGameStudio::Networking {

// Builds GET and POST requests, starts them at once and reports through callbacks. `timeout` is in whole
// seconds, 0 for none; `headers` may be null. Every function returns the started request, which callers
// may ignore.
class HTTPRequester {
public:
    using Headers = std::map<std::string, std::string>;
    using CompleteCallback = Request::WebRequest::CompleteCallback;
    using FailCallback = Request::WebRequest::FailCallback;
    using WebRequestPtr = std::shared_ptr<Request::WebRequest>;

    // The plainest fetch: no extra headers and no time-out.
    static WebRequestPtr DoGet(const std::string& uri, CompleteCallback completeCallback,
                               FailCallback failCallback);
    static WebRequestPtr DoGet(const std::string& uri, CompleteCallback completeCallback,
                               FailCallback failCallback, int timeout);
    // Headers come before the callbacks here, whereas the time-out, where there is one, comes
    // last.
    static WebRequestPtr DoGet(const std::string& uri, const Headers* headers,
                               CompleteCallback completeCallback, FailCallback failCallback);
    // The form that the other three GET overloads lead to.
    static WebRequestPtr DoGet(const std::string& uri, const Headers* headers,
                               CompleteCallback completeCallback, FailCallback failCallback, int timeout);

    // Form posts can have callbacks without headers, but headers only together with callbacks;
    // pass null callbacks where none are wanted.
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData);
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData, int timeout);
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData,
                                CompleteCallback completeCallback, FailCallback failCallback);
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData,
                                CompleteCallback completeCallback, FailCallback failCallback, int timeout);
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData, const Headers* headers,
                                CompleteCallback completeCallback, FailCallback failCallback);
    // The form that the other form posts lead to.
    static WebRequestPtr DoPost(const std::string& uri, const WebForm& formData, const Headers* headers,
                                CompleteCallback completeCallback, FailCallback failCallback, int timeout);

    // JSON posts differ from form posts: headers can be given without callbacks, but callbacks
    // only after a headers argument, which may be null.
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody);
    // A literal 0 as third argument selects this overload, since int is the exact match; write
    // nullptr to mean no headers.
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, int timeout);
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers* headers);
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers* headers,
                                int timeout);
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers* headers,
                                CompleteCallback completeCallback, FailCallback failCallback);
    // The form that the other JSON posts lead to, before it passes the built request to the
    // overload below.
    static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers* headers,
                                CompleteCallback completeCallback, FailCallback failCallback, int timeout);

    // A request the caller built (method, body, receiver and time-out set): adds the headers and starts it.
    static WebRequestPtr DoPost(std::unique_ptr<engine::HttpRequest> request, const Headers* headers,
                                CompleteCallback completeCallback, FailCallback failCallback);

private:
    // Must run before the request is started, and after the defaults that a caller's headers may
    // replace.
    static void SetHeaders(engine::HttpRequest& request, const Headers* headers);
};

}  // namespace Com::BriskoGameStudio::Networking
