#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/HttpRequest.h"
#include "engine/Routine.h"
#include "networking/HTTPResponse.h"

namespace Com::BriskoGameStudio::Networking::Request {

// One transfer and its outcome. It goes from sending to done exactly once: either the response is set
// and the complete callback runs, or the fail callback runs. The routine that watches it keeps it alive,
// so callers may drop the returned handle.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using CompleteCallback = std::function<void(const Response::HTTPResponse&)>;
    using FailCallback = std::function<void()>;

    // Takes the transfer and starts it with its routine at once.
    static std::shared_ptr<WebRequest> Start(std::unique_ptr<engine::HttpRequest> request,
                                             CompleteCallback completeCallback, FailCallback failCallback);

    // Null before success.
    const Response::HTTPResponse* GetResponse() const { return response ? &*response : nullptr; }
    bool IsDone() const { return request->IsDone(); }
    // A network error (no connection, name resolution, time-out, abort) or an HTTP error.
    bool HasErrors() const;
    const std::optional<std::string>& GetError() const { return request->GetError(); }
    int GetHTTPStatus() const { return static_cast<int>(request->GetResponseCode()); }

private:
    WebRequest(std::unique_ptr<engine::HttpRequest> request, CompleteCallback completeCallback,
               FailCallback failCallback);
    bool IsHTTPStatusSuccess() const;
    static engine::Routine Run(std::shared_ptr<WebRequest> self);
    void Conclude();

    CompleteCallback completeCallback;
    FailCallback failCallback;
    std::unique_ptr<engine::HttpRequest> request;
    std::optional<Response::HTTPResponse> response;
};

}  // namespace Com::BriskoGameStudio::Networking::Request
