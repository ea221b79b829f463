#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// A system library the game opens at its first use instead of at start (see CurlLibrary and
// SystemFaceLookup): its functions are found by name once, and it stays loaded for the process.
namespace SharedLibrary {

// Opens it for the rest of the process; when it cannot be, `why` names the file, its Debian package and the
// loader's reason.
inline void* Open(const char* file, const char* package, std::string& why) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        why = std::string("cannot load ") + file + " (Debian package " + package +
              "): " + (reason != nullptr ? reason : "unknown reason");
    }
    return library;
}

// Finds a function; the first name not found is kept in `missing`.
template <class Function>
bool Resolve(void* library, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (out == nullptr && missing.empty())
        missing = name;
    return out != nullptr;
}

}  // namespace SharedLibrary

}  // namespace engine
