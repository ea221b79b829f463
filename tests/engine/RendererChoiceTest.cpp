/*
 * Checks how the choice between software and accelerated drawing is made from a forced value, the
 * presence of a GPU, the video driver's name and a Mesa setting. These all arrive as arguments, so
 * a table can describe machines other than the one running the tests. ProblemWith screens the
 * forced value before Decide sees it, and IsSoftwareRasteriser sorts GL renderer names separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/RendererChoice.h"

namespace {

using engine::RendererChoice;
using Path = RendererChoice::Path;

TEST(RendererChoiceTest, TheMachineDecidesUnlessTheVariableDoes) {
    struct Case {
        const char* forced;
        bool gpu;
        const char* driver;
        bool mesaSoftware;
        Path path;
        bool checkRenderer;
        const char* reasonHas;
    };
    // The rows show which rule wins: a forced value beats the machine, and the dummy driver or the
    // Mesa setting beats a GPU that is present. checkRenderer is true only where acceleration was
    // chosen without being forced.
    const Case cases[] = {
        // Forced either way, whatever the machine.
        {"software", true, "x11", false, Path::Software, false, "SORABI_RENDERER"},
        {"accelerated", false, "x11", true, Path::Accelerated, false, "SORABI_RENDERER"},
        {"accelerated", false, "dummy", false, Path::Accelerated, false, "SORABI_RENDERER"},
        // No GPU to be had: GL would only be a software rasteriser, and is never loaded.
        {nullptr, false, "x11", false, Path::Software, false, "/dev/dri"},
        {"", false, "wayland", false, Path::Software, false, "/dev/dri"},
        {"auto", true, "dummy", false, Path::Software, false, "dummy"},
        {nullptr, true, "x11", true, Path::Software, false, "LIBGL_ALWAYS_SOFTWARE"},
        // A GPU device: worth a try, but what GL turns out to be still decides.
        {nullptr, true, "x11", false, Path::Accelerated, true, "GPU"},
        // A value that means nothing is left to the machine.
        {"fast", true, "x11", false, Path::Accelerated, true, "GPU"},
    };
    for (const Case& c : cases) {
        // A value with a problem is passed on as null, as if unset: "fast" ends up with the
        // machine's choice. "auto" has no problem, so Decide receives it and must handle it
        // itself.
        const char* forced = RendererChoice::ProblemWith(c.forced).empty() ? c.forced : nullptr;
        RendererChoice::Decision decision = RendererChoice::Decide(forced, c.gpu, c.driver, c.mesaSoftware);
        // The label shows the value from the table, not the screened one, so a failure points to
        // its row.
        std::string name = std::string(c.forced != nullptr ? c.forced : "(unset)") +
                           " gpu=" + std::to_string(c.gpu) + " " + c.driver;
        EXPECT_EQ(decision.path, c.path) << name;
        EXPECT_EQ(decision.checkRenderer, c.checkRenderer) << name;
        EXPECT_NE(decision.reason.find(c.reasonHas), std::string::npos) << name << ": " << decision.reason;
    }
}

TEST(RendererChoiceTest, AValueThatMeansNothingIsNamedInTheWarning) {
    EXPECT_EQ(RendererChoice::ProblemWith(nullptr), "");
    EXPECT_EQ(RendererChoice::ProblemWith("software"), "");
    EXPECT_EQ(RendererChoice::ProblemWith("auto"), "");
    // Matching is case-sensitive: "software" is accepted but "Software" is not, and the message
    // repeats it as written.
    std::string problem = RendererChoice::ProblemWith("Software");
    EXPECT_NE(problem.find("SORABI_RENDERER=Software"), std::string::npos) << problem;
}

TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // Single words can mislead: the Radeon name contains LLVM just as the llvmpipe one does, and
    // Mesa occurs on both sides. An empty name does not count as software.
    for (auto [name, software] :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Mesa DRI swrast", true}, Case{"Software Rasterizer", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false}, Case{"", false}}) {
        EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(name), software) << name;
    }
}

}  // namespace
