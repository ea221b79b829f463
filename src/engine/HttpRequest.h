#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One HTTP transfer, driven by libcurl's multi interface: the engine steps every transfer in flight once
// per frame and nothing ever waits on the network. TLS is verified against the system's certificates;
// redirects are not followed (a 3xx is the final answer), so credentials never travel to another host.
// A user and password in the address ("https://user:pa%40ss@host/") go as Basic authorization, their
// %XX escapes decoded, unless the request sets its own; the address kept and sent is the one without them.
//
//     auto request = std::make_unique<HttpRequest>("GET", "https://example.invalid/status");
//     request->SetTimeout(15);
//     request->Send();
//     ... frames later: request->IsDone(), GetResult(), GetResponseCode(), GetBody()
class HttpRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    // Larger answers fail as a connection error instead of filling memory.
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

    HttpRequest(std::string method, std::string url);
    // Aborts a transfer still in flight.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A later value for the same name (in any case) replaces the earlier one.
    void SetHeader(const std::string& name, const std::string& value);
    void SetBody(std::string bytes);
    // Whole seconds on the engine's clock; 0 lets the transfer run as long as it takes.
    void SetTimeout(int seconds);
    // Keeps the answer's body in memory (on unless turned off).
    void SetBodyReceiver(bool keep);
    bool HasBodyReceiver() const { return keepBody; }

    // Starts the transfer; once only.
    void Send();

    bool IsDone() const { return result != Result::InProgress && sent; }
    Result GetResult() const { return result; }
    // The final status code; 0 when no answer came.
    long GetResponseCode() const { return responseCode; }
    // What went wrong, when something did.
    const std::optional<std::string>& GetError() const { return error; }
    const std::string& GetBody() const { return body; }
    const std::string& GetMethod() const { return method; }
    const std::string& GetUrl() const { return url; }

    // The address without the user and password it may carry.
    static std::string WithoutUserPart(const std::string& url);

    // The engine's network step: moves every transfer in flight on and finishes those that ended or
    // ran out of time. Cheap when nothing is in flight.
    static void StepAll();
    static int GetInFlightCount();
    // Aborts everything in flight and closes kept-alive connections; the engine's reset calls it.
    static void AbortAll();

private:
    struct Transfer;
    friend struct Transfer;
    void Finish(Result outcome, long code, std::optional<std::string> message);
    // Counted in flight from here, with its deadline on the engine's clock; Detach ends both.
    void Launch();
    void Detach();
    static std::vector<HttpRequest*>& InFlight();
    // The transport's own parts (libcurl's on the desktop, the page's fetch in the browser): moving the
    // transfers on, letting one go, and dropping kept-alive connections.
    static void StepTransfers();
    void Release();
    static void ResetTransport();

    std::string method;
    std::string url;
    std::map<std::string, std::string> headers;
    std::string requestBody;
    int timeoutSeconds = 0;
    bool keepBody = true;
    bool tooLarge = false;
    bool sent = false;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::optional<std::string> error;
    std::string body;
    double deadline = 0.0;
    void* easy = nullptr;
    void* headerList = nullptr;
};

}  // namespace engine
