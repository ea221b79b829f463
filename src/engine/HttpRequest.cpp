/*
 * Carries out HTTP requests through libcurl without blocking. Send configures one easy handle per
 * request and adds it to a multi handle shared by the whole process, which is created when the
 * first transfer starts. StepTransfers then moves the added transfers forward, and while it runs
 * libcurl hands body bytes to Transfer::Write. Ended transfers are turned into a Result and passed
 * to Finish. Release takes the request's handle back out of the multi handle and frees what Send
 * allocated.
 */
#include "engine/HttpRequest.h"

#include "engine/CurlLibrary.h"

namespace engine {

namespace {

struct Network {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::string problem;

    ~Network() {
        if (curl != nullptr) {
            curl->multi_cleanup(multi);
            curl->global_cleanup();
        }
    }
    // libcurl comes with the first transfer; false (with the reason in `problem`) when it cannot.
    bool Start() {
        if (curl != nullptr)
            return true;
        // A failed load leaves curl null, so the next Send tries again and gets a current reason
        // in problem.
        curl = CurlLibrary::Get(problem);
        if (curl == nullptr)
            return false;
        curl->global_init(CURL_GLOBAL_DEFAULT);
        multi = curl->multi_init();
        return true;
    }
};

Network& State() {
    static Network network;
    return network;
}

}  // namespace

// What libcurl calls back into while a transfer runs.
struct HttpRequest::Transfer {
    // Runs inside multi_perform. Returning anything but the byte count aborts the transfer, so an
    // unwanted body still reports its full size. A body that exactly fills the limit is accepted.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        std::size_t bytes = size * count;
        if (!request->keepBody)
            return bytes;
        if (request->body.size() + bytes > MAX_BODY_BYTES) {
            request->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        request->body.append(data, bytes);
        return bytes;
    }
};

void HttpRequest::Send() {
    if (sent)
        return;
    // Set ahead of the failure paths, so a request that could not start also counts as sent.
    sent = true;
    Network& network = State();
    if (!network.Start()) {
        Finish(Result::ConnectionError, 0, network.problem);
        return;
    }
    const CurlLibrary& curl = *network.curl;
    CURL* handle = curl.easy_init();
    if (handle == nullptr || network.multi == nullptr) {
        // The handle is not in easy yet, so it is freed here; easy_cleanup ignores null.
        curl.easy_cleanup(handle);
        Finish(Result::ConnectionError, 0, "libcurl could not start a transfer");
        return;
    }
    easy = handle;
    curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
    // StepTransfers gets back from handle to request through this pointer, so the object must stay
    // at its address until Release.
    curl.easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // Turns away a body whose declared length is over the limit; Write catches one that only
    // proves too long as it arrives.
    curl.easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    // The engine's clock decides; libcurl's own limit only backs it up when frames stall.
    if (timeoutSeconds > 0)
        curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds) * 1000L + 1000L);
    if (method == "GET") {
        curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (method == "POST") {
        curl.easy_setopt(handle, CURLOPT_POST, 1L);
    } else {
        curl.easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // Set even for an empty body, since a POST without it would read its data from libcurl's
    // default input. libcurl keeps only the pointer, so requestBody must not change during the
    // transfer.
    if (method != "GET" || !requestBody.empty()) {
        curl.easy_setopt(handle, CURLOPT_POSTFIELDS, requestBody.data());
        curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
    }
    curl_slist* list = nullptr;
    for (const auto& [key, line] : headers)
        list = curl.slist_append(list, line.c_str());
    // libcurl would otherwise wait for a "100 Continue" on larger bodies.
    list = curl.slist_append(list, "Expect:");
    // libcurl does not copy the list, so it is kept until Release, which frees it after the handle
    // that uses it.
    headerList = list;
    curl.easy_setopt(handle, CURLOPT_HTTPHEADER, list);

    if (curl.multi_add_handle(network.multi, handle) != CURLM_OK) {
        Finish(Result::ConnectionError, 0, "libcurl could not start a transfer");
        return;
    }
    Launch();
}

void HttpRequest::Release() {
    Network& network = State();
    if (easy != nullptr) {
        network.curl->multi_remove_handle(network.multi, static_cast<CURL*>(easy));
        network.curl->easy_cleanup(static_cast<CURL*>(easy));
        easy = nullptr;
    }
    if (headerList != nullptr) {
        network.curl->slist_free_all(static_cast<curl_slist*>(headerList));
        headerList = nullptr;
    }
}

// Needs a Start that succeeded, as curl is used unchecked.
void HttpRequest::StepTransfers() {
    Network& network = State();
    int running = 0;
    network.curl->multi_perform(network.multi, &running);
    int queued = 0;
    while (CURLMsg* message = network.curl->multi_info_read(network.multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpRequest* request = nullptr;
        network.curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (request == nullptr)
            continue;
        // Result and status are copied out before Finish, because the message is invalid once its
        // handle is removed.
        CURLcode code = message->data.result;
        long status = 0;
        network.curl->easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK) {
            // Redirects are not followed, so a 302 ends as Success with status 302, while a 404
            // becomes ProtocolError with the text "HTTP/1.1 404".
            Result outcome = status >= 400 ? Result::ProtocolError : Result::Success;
            std::optional<std::string> text;
            if (outcome == Result::ProtocolError)
                text = "HTTP/1.1 " + std::to_string(status);
            request->Finish(outcome, status, std::move(text));
        } else if (request->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            request->Finish(Result::ConnectionError, status, "Response body larger than 1 MiB");
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // libcurl's own limit is a second longer than timeoutSeconds: 10 gives 11000 ms.
            request->Finish(Result::ConnectionError, status, "Request timeout");
        } else {
            request->Finish(Result::ConnectionError, status, network.curl->easy_strerror(code));
        }
    }
}

// Attached handles do not carry over to the new multi handle, so running requests need Release
// first.
void HttpRequest::ResetTransport() {
    Network& network = State();
    // A fresh multi handle drops the kept-alive connections too, so servers see their clients leave.
    if (network.curl != nullptr) {
        network.curl->multi_cleanup(network.multi);
        network.multi = network.curl->multi_init();
    }
}

}  // namespace engine
