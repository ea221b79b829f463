#include "networking/WebRequest.h"

#include "networking/NetworkingRoutineRunner.h"

namespace Com::BriskoGameStudio::Networking::Request {

WebRequest::WebRequest(std::unique_ptr<engine::HttpRequest> request, CompleteCallback completeCallback,
                       FailCallback failCallback)
    : completeCallback(std::move(completeCallback)),
      failCallback(std::move(failCallback)),
      request(std::move(request)) {}

std::shared_ptr<WebRequest> WebRequest::Start(std::unique_ptr<engine::HttpRequest> request,
                                              CompleteCallback completeCallback, FailCallback failCallback) {
    std::shared_ptr<WebRequest> webRequest(
        new WebRequest(std::move(request), std::move(completeCallback), std::move(failCallback)));
    NetworkingRoutineRunner::Start(Run(webRequest));
    return webRequest;
}

bool WebRequest::HasErrors() const {
    auto result = request->GetResult();
    return result == engine::HttpRequest::Result::ConnectionError ||
           result == engine::HttpRequest::Result::ProtocolError;
}

bool WebRequest::IsHTTPStatusSuccess() const {
    int status = GetHTTPStatus();
    return status >= 200 && status <= 299;
}

engine::Routine WebRequest::Run(std::shared_ptr<WebRequest> self) {
    self->request->Send();
    // The outcome is read on a frame step, never inside the call that started the transfer.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[raw = self.get()] { return raw->request->IsDone(); }};
    self->Conclude();
}

void WebRequest::Conclude() {
    // A 1xx or 3xx final status, or none at all, fails as surely as a 4xx or 5xx.
    if (!IsHTTPStatusSuccess() || HasErrors()) {
        if (failCallback)
            failCallback();
        return;
    }
    if (!request->HasBodyReceiver())
        return;
    response.emplace(request->GetBody());
    if (completeCallback)
        completeCallback(*response);
}

}  // namespace Com::BriskoGameStudio::Networking::Request
