// HttpRequest in the browser: the page's fetch does the transfer. The rules are the desktop's: redirects
// are refused (a 3xx is the final answer, so credentials never travel to another host), answers over
// MAX_BODY_BYTES fail, and time-outs run on the engine's clock. Headers the browser sets itself and refuses
// from a page (Connection, Host, Content-Length, ...) are left out.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "engine/HttpRequest.h"

namespace engine {

namespace {

using DoneHandler = void (*)(int id, int status, int kind, const char* bytes, int size, const char* text);

struct Network {
    // The page's answers come in through this, set by the first Send.
    DoneHandler done = nullptr;
    std::unordered_map<int, HttpRequest*> byId;
    int nextId = 1;
};

Network& State() {
    static Network network;
    return network;
}

constexpr std::array<std::string_view, 9> BROWSER_HEADERS{"connection", "content-length",    "host",
                                                          "expect",     "keep-alive",        "te",
                                                          "trailer",    "transfer-encoding", "upgrade"};

bool IsBrowserHeader(const std::string& lowerName) {
    return std::find(BROWSER_HEADERS.begin(), BROWSER_HEADERS.end(), lowerName) != BROWSER_HEADERS.end();
}

// clang-format off
EM_JS(void, sorabi_fetch_start, (int id, const char* method, const char* url, const char* headerLines,
                                 const char* body, int bodySize, int maxBytes), {
    const headers = new Headers();
    for (const line of UTF8ToString(headerLines).split('\n')) {
        const at = line.indexOf(': ');
        if (at > 0) headers.set(line.slice(0, at), line.slice(at + 2));
    }
    const m = UTF8ToString(method);
    const init = {method: m, headers: headers, redirect: 'manual', cache: 'no-store', credentials: 'omit'};
    if (m !== 'GET' && m !== 'HEAD') init.body = HEAPU8.slice(body, body + bodySize);
    const controller = new AbortController();
    init.signal = controller.signal;
    Module.sorabiFetches = Module.sorabiFetches || {};
    Module.sorabiFetches[id] = controller;
    const done = (status, kind, bytes, text) => {
        if (!(id in Module.sorabiFetches)) return;
        delete Module.sorabiFetches[id];
        let ptr = 0;
        if (bytes && bytes.length) { ptr = _malloc(bytes.length); HEAPU8.set(bytes, ptr); }
        Module.ccall('sorabi_fetch_done', null, ['number', 'number', 'number', 'number', 'number', 'string'],
                     [id, status, kind, ptr, bytes ? bytes.length : 0, text]);
        if (ptr) _free(ptr);
    };
    fetch(UTF8ToString(url), init).then(async (response) => {
        // A redirect comes back opaque under redirect: 'manual'.
        if (response.type === 'opaqueredirect') { done(0, 2, null, 'Redirect refused'); return; }
        const length = Number(response.headers.get('Content-Length') || 0);
        if (length > maxBytes) { controller.abort(); done(response.status, 3, null, ""); return; }
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length > maxBytes) { done(response.status, 3, null, ""); return; }
        done(response.status, response.status >= 400 ? 1 : 0, bytes, "");
    }).catch((error) => done(0, 2, null, String((error && error.message) || error)));
});

EM_JS(void, sorabi_fetch_abort, (int id), {
    const controller = Module.sorabiFetches && Module.sorabiFetches[id];
    if (!controller) return;
    delete Module.sorabiFetches[id];
    controller.abort();
});
// clang-format on

int IdOf(const HttpRequest* request) {
    for (const auto& [id, r] : State().byId) {
        if (r == request)
            return id;
    }
    return 0;
}

}  // namespace

struct HttpRequest::Transfer {
    // kind: 0 an answer, 1 an HTTP error status, 2 no answer (the text says why), 3 too large.
    static void Done(int id, int status, int kind, const char* bytes, int size, const char* text) {
        auto& byId = State().byId;
        auto found = byId.find(id);
        if (found == byId.end())
            return;
        HttpRequest* request = found->second;
        if (kind == 3) {
            request->Finish(Result::ConnectionError, status, "Response body larger than 1 MiB");
            return;
        }
        if (kind == 2) {
            request->Finish(Result::ConnectionError, 0, std::string(text));
            return;
        }
        if (request->keepBody)
            request->body.assign(bytes, static_cast<std::size_t>(size));
        if (kind == 1)
            request->Finish(Result::ProtocolError, status, "HTTP/1.1 " + std::to_string(status));
        else
            request->Finish(Result::Success, status, std::nullopt);
    }
};

void HttpRequest::Send() {
    if (sent)
        return;
    sent = true;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Finish(Result::ConnectionError, 0, "Only http and https addresses are fetched");
        return;
    }
    std::string lines;
    for (const auto& [key, line] : headers) {
        if (!IsBrowserHeader(key))
            lines += line + "\n";
    }
    Network& network = State();
    network.done = &Transfer::Done;
    int id = network.nextId++;
    network.byId[id] = this;
    Launch();
    sorabi_fetch_start(id, method.c_str(), url.c_str(), lines.c_str(), requestBody.data(),
                       static_cast<int>(requestBody.size()), static_cast<int>(MAX_BODY_BYTES));
}

void HttpRequest::Release() {
    Network& network = State();
    if (int id = IdOf(this); id != 0) {
        sorabi_fetch_abort(id);
        network.byId.erase(id);
    }
}

// The page's answers come through sorabi_fetch_done, between frames.
void HttpRequest::StepTransfers() {}

// The browser keeps its connections itself.
void HttpRequest::ResetTransport() {}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void sorabi_fetch_done(int id, int status, int kind, const char* bytes,
                                                       int size, const char* text) {
    if (engine::DoneHandler done = engine::State().done)
        done(id, status, kind, bytes, size, text);
}
