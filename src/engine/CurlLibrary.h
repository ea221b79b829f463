#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded when the first transfer starts rather than with the program: it brings its TLS stack
// and a score of libraries (Kerberos, LDAP, SSH, ...) that a game played offline never needs, and their
// loading and memory would be paid at every start. The functions the HTTP requests use, resolved once.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);

    // The library, loaded on the first call; nullptr (with the reason in `error`) when it cannot be.
    static const CurlLibrary* Get(std::string& error);
    // Whether a transfer has loaded it yet.
    static bool IsLoaded();
    // The file looked for: libcurl's soname, as the development package links it.
    static constexpr const char* FILE_NAME = "libcurl.so.4";
};

}  // namespace engine
