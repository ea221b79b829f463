#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Opens addresses in the desktop's browser (or whatever handles their scheme). Store links in the phone
// form ("market://details?id=...") mean nothing to a desktop: their web page on the store opens instead.
class DesktopLinks {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // The web page for a phone store link, or nothing for any other address.
    static std::optional<std::string> WebPageFor(const std::string& url);
    // Opens through the given opener, a phone store link as its web page; true when something opened.
    static bool Open(const std::string& url, const Opener& opener);
    // SDL_OpenURL, which hands the address to xdg-open on Linux; false when there is no xdg-open to start,
    // since SDL reports success for a launcher that never ran.
    static bool OpenWithSdl(const std::string& url);
    // Makes engine::Application::OpenURL open addresses this way.
    static void Install();
};

}  // namespace platform
