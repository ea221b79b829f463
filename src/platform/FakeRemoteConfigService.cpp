/*
 * Plays a remote configuration service from prepared answers, with no network. Answer stores an
 * outcome and Fetch delivers it a frame later. GetValue reads active before defaults and never
 * fetched, which is all a fetch fills.
 */
#include <utility>

#include "engine/Routine.h"
#include "platform/RemoteConfigService.h"

namespace platform {

namespace {

engine::Routine CompleteNextFrame(std::function<void()> complete) {
    co_await engine::NextFrame{};
    complete();
}

}  // namespace

void FakeRemoteConfigService::Fetch(std::chrono::seconds, std::function<void()> onComplete) {
    ++fetchCount;
    // A held fetch is counted, but its callback is dropped and the status stays as it was.
    if (held)
        return;
    engine::RoutineRunner::Start(CompleteNextFrame([this, onComplete = std::move(onComplete)] {
        // The answer is read here, a frame after Fetch, so one set in between still counts.
        lastStatus = answerStatus;
        lastReason = answerReason;
        if (answerStatus == RemoteConfigFetchStatus::Success)
            fetched = answerValues;
        if (onComplete)
            onComplete();
    }));
}

std::optional<std::string> FakeRemoteConfigService::GetValue(std::string_view key) const {
    const std::string name(key);
    if (auto found = active.find(name); found != active.end())
        return found->second;
    if (auto found = defaults.find(name); found != defaults.end())
        return found->second;
    return std::nullopt;
}

void FakeRemoteConfigService::Answer(RemoteConfigFetchStatus status,
                                     std::map<std::string, std::string> values, std::string reason) {
    answerStatus = status;
    answerValues = std::move(values);
    answerReason = std::move(reason);
}

}  // namespace platform
