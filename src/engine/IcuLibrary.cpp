#include "engine/IcuLibrary.h"

#include "engine/Debug.h"
#include "engine/SharedLibrary.h"

namespace engine {

namespace {

#define SORABI_ICU_QUOTE(name) #name
// The versioned name a function's macro stands for, as text.
#define SORABI_ICU_NAME(name) SORABI_ICU_QUOTE(name)

struct Loaded {
    IcuLibrary functions{};
    bool ok = false;
};

Loaded Load() {
    Loaded state;
    std::string why;
    // Kept for the rest of the process: break iterators and locale data stay in use.
    void* library = SharedLibrary::Open(IcuLibrary::FILE_NAME, IcuLibrary::PACKAGE, why);
    if (library != nullptr) {
        std::string missing;
        bool all = true;
#define SORABI_ICU_RESOLVE(name) \
    all = SharedLibrary::Resolve(library, SORABI_ICU_NAME(name), state.functions.name, missing) && all;
        SORABI_ICU_FUNCTIONS(SORABI_ICU_RESOLVE)
#undef SORABI_ICU_RESOLVE
        state.ok = all;
        if (!all)
            why = std::string(IcuLibrary::FILE_NAME) + " has no " + missing;
    }
    if (!state.ok)
        Debug::LogWarning("[Text]: " + why +
                          "; text keeps its case, lines break at spaces and numbers take a point");
    return state;
}

const Loaded& State() {
    static const Loaded loaded = Load();
    return loaded;
}

bool& Opened() {
    static bool opened = false;
    return opened;
}

}  // namespace

const IcuLibrary* IcuLibrary::Get() {
    Opened() = true;
    const Loaded& state = State();
    return state.ok ? &state.functions : nullptr;
}

bool IcuLibrary::IsLoaded() {
    return Opened() && State().ok;
}

}  // namespace engine
