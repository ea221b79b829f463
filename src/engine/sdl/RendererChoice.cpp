/*
 * Picks software or accelerated drawing in two steps. Before a window exists, the environment, the
 * video driver and the device nodes are reduced to plain values, and an ordered list of rules
 * turns them into a path with its reason. Once a renderer is made, its GL name can still overturn
 * a choice made by the machine.
 */
#include "engine/sdl/RendererChoice.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// The null test comes first because a string_view cannot be built from a null pointer.
bool Is(const char* value, std::string_view word) {
    return value != nullptr && std::string_view(value) == word;
}

bool IsAuto(const char* value) {
    return value == nullptr || *value == '\0' || Is(value, "auto");
}

}  // namespace

std::string RendererChoice::ProblemWith(const char* forced) {
    if (IsAuto(forced) || Is(forced, "software") || Is(forced, "accelerated"))
        return "";
    // Null has already returned through IsAuto, so appending forced is sound.
    return std::string(ENVIRONMENT_VARIABLE) + "=" + forced +
           " is not one of software, accelerated or auto; choosing by the machine";
}

RendererChoice::Decision RendererChoice::Decide(const char* forced, bool hasGpuDevice,
                                                std::string_view videoDriver, bool mesaForcedSoftware) {
    if (Is(forced, "software"))
        return {Path::Software, std::string(ENVIRONMENT_VARIABLE) + " asks for software", false};
    // checkRenderer stays false, so a forced accelerated renderer is kept even when GL turns out
    // to be llvmpipe.
    if (Is(forced, "accelerated"))
        return {Path::Accelerated, std::string(ENVIRONMENT_VARIABLE) + " asks for accelerated", false};
    if (videoDriver == "dummy" || videoDriver == "offscreen")
        return {Path::Software, "the " + std::string(videoDriver) + " video driver has no GPU", false};
    if (mesaForcedSoftware)
        return {Path::Software, "LIBGL_ALWAYS_SOFTWARE is set, so GL would be a software rasteriser", false};
    if (!hasGpuDevice)
        return {Path::Software, "no GPU device in /dev/dri, so GL would be a software rasteriser", false};
    return {Path::Accelerated, "a GPU device is present", true};
}

RendererChoice::Decision RendererChoice::DecideForThisMachine(std::string_view videoDriver) {
    const char* forced = std::getenv(ENVIRONMENT_VARIABLE);
    if (!ProblemWith(forced).empty())
        forced = nullptr;
    // With an error code, exists reports failure as false instead of throwing.
    std::error_code ec;
    bool gpu = false;
    for (const char* node : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1"})
        gpu = gpu || std::filesystem::exists(node, ec);
    const char* mesa = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" count as off; "1" or even "no" counts as on.
    bool mesaSoftware = mesa != nullptr && *mesa != '\0' && !Is(mesa, "0") && !Is(mesa, "false");
    return Decide(forced, gpu, videoDriver, mesaSoftware);
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> names{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (std::string_view name : names) {
        // Matches anywhere in the name, case-sensitively; an empty name gives false.
        if (glRenderer.find(name) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace engine
