#include "persistence/StoreProblemNotice.h"

#include <array>
#include <utility>

#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Toast.h"

namespace {

struct ProblemKey {
    engine::StoreProblem problem;
    const char* key;
};
// Each cause the player can do something about has its own text; the rest share one.
constexpr std::array<ProblemKey, 4> PROBLEM_KEYS{{
    {engine::StoreProblem::DiskFull, StoreProblemNotice::DiskFullKey},
    {engine::StoreProblem::ReadOnly, StoreProblemNotice::ReadOnlyKey},
    {engine::StoreProblem::InUse, StoreProblemNotice::InUseKey},
    {engine::StoreProblem::Damaged, StoreProblemNotice::DamagedKey},
}};

// Long enough to read two lines in any of the languages.
constexpr float NOTICE_SECONDS = 6.0f;

}  // namespace

const char* StoreProblemNotice::KeyFor(engine::StoreProblem problem) {
    for (const auto& entry : PROBLEM_KEYS) {
        if (entry.problem == problem)
            return entry.key;
    }
    return UnsavedKey;
}

void StoreProblemNotice::Awake() {
    // By id: the handler finds the notice again rather than trusting a pointer to it.
    engine::Ref<StoreProblemNotice> self(*this);
    subscription = engine::PlayerPrefs::StoreProblemAppeared().Add([self](const std::string&) {
        if (StoreProblemNotice* notice = self.GetAlive())
            notice->Show(notice->shownProblem, KeyFor(engine::PlayerPrefs::GetStoreProblemKind()));
    });
}

// What the store found before this notice existed (at start-up, mostly) is shown as soon as the store is
// open. The notice opens it itself only in the frame after its first, if nothing has yet: the window's first
// picture does not wait for the disk.
void StoreProblemNotice::Start() {
    startFrame = engine::Time::GetFrameCount();
    if (engine::PlayerPrefs::IsOpened())
        ShowWhatTheStoreFound();
}

void StoreProblemNotice::ShowWhatTheStoreFound() {
    checkedStore = true;
    // Saving that fails now matters more than what was repaired; the log keeps the rest.
    if (engine::PlayerPrefs::GetStoreProblemKind() != engine::StoreProblem::None) {
        Show(shownProblem, KeyFor(engine::PlayerPrefs::GetStoreProblemKind()));
        return;
    }
    if (const auto& recovery = engine::PlayerPrefs::GetRecovery()) {
        const std::array<std::string, 1> count{std::to_string(recovery->kept)};
        bool whole = recovery->lost == 0 && !recovery->lostUncounted;
        Show(shownRecovery,
             recovery->kept == 0 ? RecoveredNoneKey
             : whole             ? RecoveredKey
                                 : RecoveredPartlyKey,
             count);
    }
}

void StoreProblemNotice::OnDestroy() {
    engine::PlayerPrefs::StoreProblemAppeared().Remove(subscription);
}

void StoreProblemNotice::Update() {
    if (!checkedStore && (engine::PlayerPrefs::IsOpened() || engine::Time::GetFrameCount() > startFrame)) {
        engine::PlayerPrefs::FilePath();  // opens the store, if nothing has yet, so what it found is known
        ShowWhatTheStoreFound();
    }
    if (!waitingKey.empty())
        TryShow();
}

void StoreProblemNotice::Show(bool& shown, const std::string& key, std::span<const std::string> args) {
    if (shown)
        return;
    // A problem replaces a repair notice still waiting for its texts.
    if (waitingFlag != nullptr && waitingFlag != &shownRecovery)
        return;
    waitingFlag = &shown;
    waitingKey = key;
    waitingArgs.assign(args.begin(), args.end());
    TryShow();
}

// Shows the waiting text once it can be looked up; until then every frame asks again, without allocating.
void StoreProblemNotice::TryShow() {
    std::optional<std::string> text =
        lookup ? lookup(waitingKey, waitingArgs) : std::optional<std::string>(waitingKey);
    if (!text)
        return;
    *waitingFlag = true;
    waitingFlag = nullptr;
    waitingKey.clear();
    waitingArgs.clear();
    engine::Toast::Show(std::move(*text), NOTICE_SECONDS);
}
