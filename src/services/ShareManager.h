#pragma once

// Shares the game with links to both stores. On a desktop the text goes to the clipboard and a short
// notice says so.
class ShareManager {
public:
    static constexpr const char* CopiedKey = "share.copied";
    static constexpr const char* NotCopiedKey = "share.not-copied";
    static constexpr const char* TextKey = "share.text";
    // The text without the App Store link, while the game has no App Store id.
    static constexpr const char* GooglePlayTextKey = "share.text-google-play";
    static constexpr float NoticeSeconds = 2.5f;

    static void Share();
};
