#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/Debug.h"
#include "engine/SharedLibrary.h"
#include "engine/render/FaceLookup.h"

namespace engine {

namespace {

// fontconfig, loaded when the first character the subset lacks comes rather than with the program: most
// runs never ask it anything, and its loading is paid before the first frame otherwise.
constexpr const char* FONTCONFIG_FILE = "libfontconfig.so.1";

struct Fontconfig {
    decltype(&FcInit) init = nullptr;
    decltype(&FcFini) fini = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcPatternAddInteger) patternAddInteger = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
};

struct Loaded {
    Fontconfig functions;
    bool tried = false;
    bool ok = false;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// The functions, loaded on the first call; nullptr (said once in the log) when the library is not there.
const Fontconfig* Functions() {
    Loaded& state = State();
    if (state.tried)
        return state.ok ? &state.functions : nullptr;
    state.tried = true;
    // Kept loaded for the rest of the process: the configuration it reads lives until the end.
    std::string why;
    void* library = SharedLibrary::Open(FONTCONFIG_FILE, "libfontconfig1", why);
    if (library == nullptr) {
        Debug::LogWarning("[Font]: " + why + "; so no system font serves what the game's own fonts lack");
        return nullptr;
    }
    Fontconfig& f = state.functions;
    std::string missing;
    bool all = SharedLibrary::Resolve(library, "FcInit", f.init, missing) &
               SharedLibrary::Resolve(library, "FcFini", f.fini, missing) &
               SharedLibrary::Resolve(library, "FcPatternCreate", f.patternCreate, missing) &
               SharedLibrary::Resolve(library, "FcPatternAddString", f.patternAddString, missing) &
               SharedLibrary::Resolve(library, "FcPatternAddInteger", f.patternAddInteger, missing) &
               SharedLibrary::Resolve(library, "FcConfigSubstitute", f.configSubstitute, missing) &
               SharedLibrary::Resolve(library, "FcDefaultSubstitute", f.defaultSubstitute, missing) &
               SharedLibrary::Resolve(library, "FcFontMatch", f.fontMatch, missing) &
               SharedLibrary::Resolve(library, "FcPatternGetString", f.patternGetString, missing) &
               SharedLibrary::Resolve(library, "FcPatternGetInteger", f.patternGetInteger, missing) &
               SharedLibrary::Resolve(library, "FcPatternDestroy", f.patternDestroy, missing);
    if (!all) {
        Debug::LogWarning(std::string("[Font]: ") + FONTCONFIG_FILE + " has no " + missing +
                          ", so no system font serves what the game's own fonts lack");
        return nullptr;
    }
    state.ok = true;
    return &state.functions;
}

}  // namespace

bool FaceLookup::HasLoadedSystemLookup() {
    return State().ok;
}

FaceFile FaceLookup::FindSystemFace(const char* family, bool bold) {
    const Fontconfig* fc = Functions();
    if (fc == nullptr)
        return {};
    // Asking fontconfig reads its configuration the first time: only text the subset lacks pays that.
    fc->init();
    // Its configuration is read once and kept; hand it back at exit so nothing outlives the program.
    static const struct Finisher {
        ~Finisher() {
            if (const Fontconfig* loaded = Functions())
                loaded->fini();
        }
    } finisher;
    FcPattern* pattern = fc->patternCreate();
    fc->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc->patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->configSubstitute(nullptr, pattern, FcMatchPattern);
    fc->defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->fontMatch(nullptr, pattern, &result);
    FaceFile face;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        // fontconfig always offers something; only the family we asked for will do.
        if (fc->patternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(matchedFamily)) == family &&
            fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            fc->patternGetInteger(match, FC_INDEX, 0, &index);
            face = {reinterpret_cast<const char*>(file), index};
        }
        fc->patternDestroy(match);
    }
    fc->patternDestroy(pattern);
    return face;
}

}  // namespace engine
