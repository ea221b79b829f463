#pragma once

// Shares the game with links to both stores. On a desktop the text goes to the clipboard and a short
// notice says so.
class ShareManager {
public:
    static constexpr const char* CopiedKey = "share.copied";
    static constexpr const char* NotCopiedKey = "share.not-copied";
    static constexpr float NoticeSeconds = 2.5f;

    static void Share();
};
