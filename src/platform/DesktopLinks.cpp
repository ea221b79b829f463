/*
 * Opens addresses from the game in the desktop's browser. Install registers a callback with the
 * engine that sends each address through Open, which swaps a phone store link for its web page and
 * passes the result to OpenWithSdl. Open takes its opener as a parameter, so it works with other
 * callables too.
 */
#include "platform/DesktopLinks.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/Application.h"

namespace platform {

namespace {

constexpr std::string_view MarketDetails = "market://details?id=";
constexpr std::string_view PlayStoreDetails = "https://play.google.com/store/apps/details?id=";

#if defined(__linux__)
// Whether an executable of that name is on the PATH.
bool HasProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        std::size_t end = rest.find(':');
        // For "/usr/bin::/bin" the loop looks in /usr/bin, skips the empty entry and ends with
        // /bin. Without a colon, end is npos and substr takes the whole rest.
        std::string_view folder = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (folder.empty())
            continue;
        std::string file = std::string(folder) + "/" + std::string(name);
        if (::access(file.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
#endif

}  // namespace

std::optional<std::string> DesktopLinks::WebPageFor(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (url.rfind(MarketDetails, 0) != 0)
        return std::nullopt;
    return std::string(PlayStoreDetails) + url.substr(MarketDetails.size());
}

bool DesktopLinks::Open(const std::string& url, const Opener& opener) {
    if (!opener)
        return false;
    return opener(WebPageFor(url).value_or(url));
}

bool DesktopLinks::OpenWithSdl(const std::string& url) {
#if defined(__linux__)
    if (!HasProgram("xdg-open"))
        return false;
#endif
    return SDL_OpenURL(url.c_str()) == 0;
}

void DesktopLinks::Install() {
    engine::Application::SetUrlOpener([](const std::string& url) { return Open(url, OpenWithSdl); });
}

}  // namespace platform
