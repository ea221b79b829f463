#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which way the window is drawn. A GPU draws through SDL's accelerated renderer. Where the only "GPU" is
// a software rasteriser (Mesa's llvmpipe or softpipe), the engine's own software path into the window's
// surface is far cheaper: it redraws only what changed, and never loads the GL stack.
class RendererChoice {
public:
    enum class Path { Software, Accelerated };

    // SORABI_RENDERER: "software" or "accelerated" forces that path; unset, empty or "auto" decides by
    // the machine.
    static constexpr const char* ENVIRONMENT_VARIABLE = "SORABI_RENDERER";

    struct Decision {
        Path path = Path::Software;
        // Why, for the log.
        std::string reason;
        // The accelerated renderer is only worth a try: look at what it turns out to be before keeping it.
        bool checkRenderer = false;
    };

    // Decides before any window exists, from the variable's value (null when unset), whether the machine
    // has a GPU device node, the SDL video driver and whether Mesa is told to draw in software.
    static Decision Decide(const char* forced, bool hasGpuDevice, std::string_view videoDriver,
                           bool mesaForcedSoftware);
    // The same from the process's environment and /dev/dri.
    static Decision DecideForThisMachine(std::string_view videoDriver);
    // Whether an OpenGL renderer string names a software rasteriser.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // A value of SORABI_RENDERER that is not understood: the warning to log (empty when it is fine).
    static std::string ProblemWith(const char* forced);
};

}  // namespace engine
