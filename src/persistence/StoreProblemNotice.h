#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PrefsDatabase.h"

// Tells the player, once per run, that progress cannot be saved right now and why, or that a damaged save
// was set aside and how much of it came back. The texts are localization keys; the localization sits above
// this layer, so whoever attaches the notice hands it the look-up, which answers nothing while the texts
// are not loaded yet (the notice then waits for them).
class StoreProblemNotice : public engine::Component {
public:
    using TextLookup =
        std::function<std::optional<std::string>(const std::string& key, std::span<const std::string> args)>;

    static constexpr const char* DiskFullKey = "store.disk-full";
    static constexpr const char* ReadOnlyKey = "store.read-only";
    static constexpr const char* InUseKey = "store.in-use";
    static constexpr const char* UnsavedKey = "store.unsaved";
    static constexpr const char* DamagedKey = "store.damaged";
    static constexpr const char* RecoveredKey = "store.recovered";
    static constexpr const char* RecoveredPartlyKey = "store.recovered-partly";
    static constexpr const char* RecoveredNoneKey = "store.recovered-none";

    explicit StoreProblemNotice(TextLookup lookup) : lookup(std::move(lookup)) {}

    // The text key for a problem of the store.
    static const char* KeyFor(engine::StoreProblem problem);
    // Whether the player has been told, this run, that saving failed / that a damaged save was set aside.
    bool HasShownProblem() const { return shownProblem; }
    bool HasShownRecovery() const { return shownRecovery; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool& shown, const std::string& key, std::span<const std::string> args = {});
    void TryShow();
    void ShowWhatTheStoreFound();

    TextLookup lookup;
    int subscription = 0;
    bool shownProblem = false;
    bool shownRecovery = false;
    bool checkedStore = false;  // what the store found when it opened has been looked at
    int startFrame = 0;
    bool* waitingFlag = nullptr;  // one of the two above
    // Asked for before the texts could be looked up.
    std::string waitingKey;
    std::vector<std::string> waitingArgs;
};
