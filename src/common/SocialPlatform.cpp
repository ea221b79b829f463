/*
 * Searches a fixed table of value and name pairs; a platform added to the enum needs a row here,
 * or it reads as nameless.
 */
#include "common/SocialPlatform.h"

#include <array>
#include <utility>

std::optional<std::string> SocialPlatformExtension::GetName(SocialPlatform platform) {
    static const std::array<std::pair<SocialPlatform, const char*>, 3> NAMES = {{
        {SocialPlatform::GooglePlayGames, "Google Play Games"},
        {SocialPlatform::GameCenter, "Game Center"},
        {SocialPlatform::Desktop, "Desktop"},
    }};
    for (const auto& [value, name] : NAMES) {
        if (value == platform)
            return std::string(name);
    }
    return std::nullopt;
}
