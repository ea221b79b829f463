#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/GameMode.h"
#include "common/StageMode.h"
#include "engine/SceneSingleton.h"
#include "stages/BaseStageManager.h"
#include "stages/IStageManager.h"
#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/KanjiStageManagerLearning.h"
#include "stages/KanjiStageManagerTimeAttack.h"

// Holds the four stage lists and serves the one of the current game mode and stage mode; remembers the
// stage being played. The lists are the shipped designer data, read when the manager is created.
// A scene component of the main scene; it also works on its own (tools, tests).
class StageManager : public engine::SceneSingleton<StageManager>, public IStageManager {
public:
    static constexpr const char* KanaTimeAttackStagesPath = "Stages/KanaTimeAttack";
    static constexpr const char* KanaLearningStagesPath = "Stages/KanaLearning";
    static constexpr const char* KanjiTimeAttackStagesPath = "Stages/KanjiTimeAttack";
    static constexpr const char* KanjiLearningStagesPath = "Stages/KanjiLearning";

    StageManager();
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    GameMode GetGameMode() const { return gameMode; }
    void SetGameMode(GameMode gameMode);
    StageMode GetStageMode() const { return stageMode; }
    void SetStageMode(StageMode stageMode);
    void UpdateManager();

    void Select(StageProperty* stageProperty) { currentStageProperty = stageProperty; }
    StageProperty* GetCurrentStageProperty() const { return currentStageProperty; }
    // Exchanges both the positions and the numbers of two stages of the current list.
    void Swap(StageProperty* a, StageProperty* b);

    StageProperty* GetStagePropertyByStageNumber(int stageNumber) const override;
    StageProperty* GetStagePropertyByIndex(int index) const override;
    void Import(const std::string& json) override;
    std::optional<std::string> Export() const override;
    void Clear() override;
    int GetStagesCount() const override;
    void AddFirstStage() override;
    void AddStage() override;
    void AddStage(std::unique_ptr<StageProperty> stageProperty) override;
    int IndexOf(const StageProperty* stageProperty) const override;
    void AddStageAt(std::unique_ptr<StageProperty> stageProperty, int index) override;
    void InsertStage(int index, std::unique_ptr<StageProperty> stageProperty) override;
    void RemoveStage(const StageProperty* stageProperty) override;
    void GenerateStages() override;

    KanaStageManagerTimeAttack& GetKanaStageManagerTimeAttack() { return kanaStageManagerTimeAttack; }
    KanaStageManagerLearning& GetKanaStageManagerLearning() { return kanaStageManagerLearning; }
    KanjiStageManagerTimeAttack& GetKanjiStageManagerTimeAttack() { return kanjiStageManagerTimeAttack; }
    KanjiStageManagerLearning& GetKanjiStageManagerLearning() { return kanjiStageManagerLearning; }
    // The list of a game mode and stage mode, whichever list is current.
    BaseStageManager& GetStageList(GameMode listGameMode, StageMode listStageMode);

    // Fills a list from its shipped JSON asset ("Stages/KanaLearning" -> assets/Stages/KanaLearning.json).
    static void LoadStageList(BaseStageManager& list, const std::string& assetPath);

private:
    // Destroying the current stage through an edit must not leave a dangling current stage.
    void ForgetCurrentIfGone();

    GameMode gameMode = GameMode::Hiragana;
    StageMode stageMode = StageMode::TimeAttack;
    KanaStageManagerTimeAttack kanaStageManagerTimeAttack;
    KanaStageManagerLearning kanaStageManagerLearning;
    KanjiStageManagerTimeAttack kanjiStageManagerTimeAttack;
    KanjiStageManagerLearning kanjiStageManagerLearning;
    BaseStageManager* manager = nullptr;
    StageProperty* currentStageProperty = nullptr;
};
