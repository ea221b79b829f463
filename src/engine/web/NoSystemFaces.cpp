#include "engine/render/FaceLookup.h"

namespace engine {

// A page has no font files of the system to look through: the subset that comes with it is all there is.
FaceFile FaceLookup::FindSystemFace(const char*, bool) {
    return {};
}

bool FaceLookup::HasLoadedSystemLookup() {
    return false;
}

}  // namespace engine
