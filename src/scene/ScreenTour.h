#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "uikit/ScreenName.h"

// Opens every screen of the main scene the way a player reaches it, with the parameter it needs, for the
// screenshot tour and the layout check. Frames run on whatever backend is installed.
class ScreenTour {
public:
    // The same draws on every run, so two builds' tours compare pixel for pixel.
    static constexpr std::uint64_t Seed = 1;

    // A PNG of every screen in each language at 1080 x 1920, named <Screen>-<Language>.png, each file's
    // name said on `log`; problems go to `errors`. The number of files written, or -1 when a language never
    // reached its menu or a file could not be written.
    static int WriteTour(const std::filesystem::path& output, const std::vector<std::string>& languages,
                         std::ostream& log, std::ostream& errors);

    // Seconds to let a screen's opening animations end before looking at it.
    static constexpr float SettleSeconds = 2.0f;

    // Builds the main scene in the active scene and runs it until the menu shows; false if it never does.
    static bool StartMainScene();
    // The names of the screens the main scene has, in its order.
    static std::vector<Com::BriskoGameStudio::UI::ScreenName> ScreenNames();
    // Shows the screen (after whatever it is opened from) with nothing else over it, and lets it settle.
    static bool Open(Com::BriskoGameStudio::UI::ScreenName screenName);
    static void RunSeconds(float seconds);
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames);
};
