// The requests in flight, the same for every transport: their list, the time-outs on the engine's clock
// (so a stepped test clock is honoured) and aborting them all.
#include <algorithm>

#include "engine/HttpRequest.h"
#include "engine/Time.h"

namespace engine {

std::vector<HttpRequest*>& HttpRequest::InFlight() {
    static std::vector<HttpRequest*> inFlight = [] {
        std::vector<HttpRequest*> list;
        list.reserve(16);
        return list;
    }();
    return inFlight;
}

void HttpRequest::Launch() {
    if (timeoutSeconds > 0)
        deadline = static_cast<double>(Time::GetUnscaledTime()) + timeoutSeconds;
    InFlight().push_back(this);
}

void HttpRequest::Detach() {
    Release();
    auto& list = InFlight();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void HttpRequest::StepAll() {
    auto& list = InFlight();
    if (list.empty())
        return;
    StepTransfers();
    // Walked backwards because finishing removes from the list.
    double now = Time::GetUnscaledTime();
    for (std::size_t i = list.size(); i-- > 0;) {
        HttpRequest* request = list[i];
        if (request->timeoutSeconds > 0 && now >= request->deadline)
            request->Finish(Result::ConnectionError, 0, "Request timeout");
    }
}

int HttpRequest::GetInFlightCount() {
    return static_cast<int>(InFlight().size());
}

void HttpRequest::AbortAll() {
    auto& list = InFlight();
    while (!list.empty())
        list.back()->Finish(Result::ConnectionError, 0, "Request aborted");
    ResetTransport();
}

}  // namespace engine
