#pragma once

#include <string>

// Every address the game sends the player to (store pages, the studio's pages) goes through here, so a
// desktop that cannot start a browser says so instead of doing nothing.
class OutboundLink {
public:
    static constexpr const char* CannotOpenKey = "share.no-browser";
    static constexpr float NoticeSeconds = 3.0f;

    // Opens the address; false, with a notice to the player, when nothing could open it.
    static bool Open(const std::string& url);
};
