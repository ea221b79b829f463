#pragma once

#include <functional>
#include <memory>

namespace platform {

// The phone's in-app review flow: the store's rating sheet shown inside the game.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    // Starts the flow; done(true) once it ran, done(false) when it could not. Always on the main thread,
    // possibly frames later.
    virtual void RequestReviewFlow(std::function<void(bool success)> done) = 0;
    virtual bool IsAvailable() const = 0;
};

// A desktop has no rating sheet: every request fails at once, so the game's own rating popup serves.
class DesktopReviewService final : public IReviewService {
public:
    void RequestReviewFlow(std::function<void(bool success)> done) override {
        if (done)
            done(false);
    }
    bool IsAvailable() const override { return false; }
};

// The review service in use: the desktop one unless a test put in its own.
class ReviewService {
public:
    static IReviewService& Get();
    static void Set(std::unique_ptr<IReviewService> service);
    static void Reset() { Set(nullptr); }
};

}  // namespace platform
