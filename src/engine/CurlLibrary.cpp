/*
 * Loads libcurl at run time and hands out a table of its functions. The first Get opens the
 * library and resolves each entry into a static record; later calls reuse that outcome, success or
 * failure. Callers get the table only when every function was found, so they need not test single
 * pointers.
 */
#include "engine/CurlLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

namespace {

// `tried` and `ok` together tell three states apart: not attempted, failed with `error` set, and
// ready.
struct Loaded {
    CurlLibrary functions{};
    bool tried = false;
    bool ok = false;
    std::string error;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

void Load(Loaded& state) {
    // Kept loaded for the rest of the process: its handles and TLS state live as long as the requests.
    void* library = SharedLibrary::Open(CurlLibrary::FILE_NAME, "libcurl4", state.error);
    if (library == nullptr)
        return;
    CurlLibrary& f = state.functions;
    std::string e;
    // The single & evaluates every operand, where && would stop at the first missing function and
    // leave the rest unresolved.
    bool all = SharedLibrary::Resolve(library, "curl_global_init", f.global_init, e) &
               SharedLibrary::Resolve(library, "curl_global_cleanup", f.global_cleanup, e) &
               SharedLibrary::Resolve(library, "curl_easy_init", f.easy_init, e) &
               SharedLibrary::Resolve(library, "curl_easy_setopt", f.easy_setopt, e) &
               SharedLibrary::Resolve(library, "curl_easy_getinfo", f.easy_getinfo, e) &
               SharedLibrary::Resolve(library, "curl_easy_cleanup", f.easy_cleanup, e) &
               SharedLibrary::Resolve(library, "curl_easy_strerror", f.easy_strerror, e) &
               SharedLibrary::Resolve(library, "curl_slist_append", f.slist_append, e) &
               SharedLibrary::Resolve(library, "curl_slist_free_all", f.slist_free_all, e) &
               SharedLibrary::Resolve(library, "curl_multi_init", f.multi_init, e) &
               SharedLibrary::Resolve(library, "curl_multi_cleanup", f.multi_cleanup, e) &
               SharedLibrary::Resolve(library, "curl_multi_add_handle", f.multi_add_handle, e) &
               SharedLibrary::Resolve(library, "curl_multi_remove_handle", f.multi_remove_handle, e) &
               SharedLibrary::Resolve(library, "curl_multi_perform", f.multi_perform, e) &
               SharedLibrary::Resolve(library, "curl_multi_info_read", f.multi_info_read, e);
    if (!all)
        state.error = std::string(CurlLibrary::FILE_NAME) + " has no " + e;
    state.ok = all;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    Loaded& state = State();
    if (!state.tried) {
        // Set before loading, so a failed attempt is not repeated and later calls report the same
        // stored error.
        state.tried = true;
        Load(state);
    }
    if (!state.ok) {
        error = state.error;
        return nullptr;
    }
    // Points into static storage, so callers may keep it and must not free it.
    return &state.functions;
}

// Only looks at the record and does not start a load; it is also false after a failed attempt.
bool CurlLibrary::IsLoaded() {
    return State().ok;
}

}  // namespace engine
