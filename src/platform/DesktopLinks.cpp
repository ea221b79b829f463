/*
 * Tries an address with an opener first and only after a failure looks for a web page to try with
 * the same opener.
 */
#include "platform/DesktopLinks.h"

#include <SDL.h>

#include <string_view>

#include "engine/Application.h"

namespace platform {

namespace {

constexpr std::string_view MarketDetails = "market://details?id=";
constexpr std::string_view PlayStoreDetails = "https://play.google.com/store/apps/details?id=";

}  // namespace

std::optional<std::string> DesktopLinks::WebPageFor(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Whatever follows the prefix is carried over unchanged, further parameters included.
    if (url.rfind(MarketDetails, 0) != 0)
        return std::nullopt;
    return std::string(PlayStoreDetails) + url.substr(MarketDetails.size());
}

bool DesktopLinks::Open(const std::string& url, const Opener& opener) {
    if (!opener)
        return false;
    if (opener(url))
        return true;
    auto page = WebPageFor(url);
    return page && opener(*page);
}

bool DesktopLinks::OpenWithSdl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void DesktopLinks::Install() {
    engine::Application::SetUrlOpener([](const std::string& url) { return Open(url, OpenWithSdl); });
}

}  // namespace platform
