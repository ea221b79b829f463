/*
 * Keeps one program-wide pointer to the installed resources; it is never deleted here.
 */
#include "engine/ui/UiResources.h"

namespace engine {

namespace {

IUiResources*& Installed() {
    static IUiResources* resources = nullptr;
    return resources;
}

}  // namespace

void IUiResources::Install(IUiResources* resources) {
    Installed() = resources;
}

IUiResources* IUiResources::Get() {
    return Installed();
}

}  // namespace engine
