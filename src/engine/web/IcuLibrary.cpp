#include "engine/IcuLibrary.h"

namespace engine {

// The page links ICU in, with its data cut to what the game reads: the table points at it directly.
const IcuLibrary* IcuLibrary::Get() {
    static const IcuLibrary linked{
#define SORABI_ICU_ADDRESS(name) &::name,
        SORABI_ICU_FUNCTIONS(SORABI_ICU_ADDRESS)
#undef SORABI_ICU_ADDRESS
    };
    return &linked;
}

bool IcuLibrary::IsLoaded() {
    return true;
}

}  // namespace engine
