#pragma once

#include <functional>
#include <string>

namespace engine {

// The data directory of the browser build: a folder in memory backed by the page's IndexedDB. It is read
// in before the game starts; the preference store's writes are copied out within a second or two, at once
// at Save and Close, and when the page is hidden or left. A copy that fails (a full quota, storage turned
// off) is a store problem like a full disk. One tab at a time holds the game: a second one is told through
// a Web Lock and waits until the first closes.
class WebStore {
public:
    // Seconds a write may wait before it is copied out.
    static constexpr double COPY_DELAY_SECONDS = 1.0;

    // Takes the lock (calling `waiting` once when another tab holds it), mounts and reads the folder, then
    // calls `ready`; asynchronous.
    static void Open(const std::string& directory, std::function<void()> waiting,
                     std::function<void()> ready);
    // Copies the folder out now (or right after a copy in flight).
    static void CopyOut();
    // Within COPY_DELAY_SECONDS.
    static void CopyOutSoon();
    static int GetCopyCount();
};

}  // namespace engine
