/*
 * Keeps the process-wide review service in a function-local static; a Get that finds it empty, at
 * first or after Reset, creates the desktop one.
 */
#include "platform/ReviewService.h"

namespace platform {

namespace {

std::unique_ptr<IReviewService>& Current() {
    static std::unique_ptr<IReviewService> service;
    return service;
}

}  // namespace

IReviewService& ReviewService::Get() {
    if (Current() == nullptr)
        Current() = std::make_unique<DesktopReviewService>();
    return *Current();
}

void ReviewService::Set(std::unique_ptr<IReviewService> service) {
    Current() = std::move(service);
}

}  // namespace platform
