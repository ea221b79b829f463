/*
 * Loads the four stage lists and forwards each list operation to the one chosen by game mode and
 * stage mode. The manager pointer aims at that list, a member of this object, and is set again
 * whenever a mode changes. The selected stage is a plain pointer to a stage some list owns, so
 * Clear, AddStageAt and RemoveStage check afterwards whether it still exists.
 */
#include "stages/StageManager.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"

StageManager::StageManager() {
    // All four lists are read up front, so a later mode change only moves a pointer and touches no
    // file.
    LoadStageList(kanaStageManagerTimeAttack, KanaTimeAttackStagesPath);
    LoadStageList(kanaStageManagerLearning, KanaLearningStagesPath);
    LoadStageList(kanjiStageManagerTimeAttack, KanjiTimeAttackStagesPath);
    LoadStageList(kanjiStageManagerLearning, KanjiLearningStagesPath);
    gameMode = GameMode::Hiragana;
    stageMode = StageMode::TimeAttack;
    // The assignments above bypass the setters, so the manager pointer is still null until this
    // call.
    UpdateManager();
}

// A file that is too large or cannot be opened is logged and the list is left as it was; the
// constructor then goes on with the next one.
void StageManager::LoadStageList(BaseStageManager& list, const std::string& assetPath) {
    const auto file = engine::Resources::PathOf(assetPath + ".json");
    std::error_code ec;
    // The size is tested before reading, so an oversized file is not pulled into memory. The
    // error-code form does not throw: for a missing file it sets ec, and the failed open below
    // reports the problem.
    if (auto size = std::filesystem::file_size(file, ec); !ec && size > BaseStageManager::MAX_LIST_BYTES) {
        engine::Debug::LogError("[StageManager]: {LoadStageList} A lista de stages " + file.string() +
                                " tem " + std::to_string(size) + " bytes, acima do limite de " +
                                std::to_string(BaseStageManager::MAX_LIST_BYTES) + ". A lista ficará vazia.");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("[StageManager]: {LoadStageList} Não foi possível ler a lista de stages " +
                                file.string() + ". A lista ficará vazia.");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    list.Import(text.str());
    // Finding the next stage relies on number = index + 1, so the stage at index 4 should carry 5.
    // The first mismatch logs one warning and ends the check; the stages stay loaded as they are.
    for (int index = 0; index < list.GetStagesCount(); ++index) {
        if (list.GetStagePropertyByIndex(index)->GetStageNumber() != index + 1) {
            engine::Debug::LogWarning("[StageManager]: {LoadStageList} O stage na posição " +
                                      std::to_string(index + 1) + " de " + file.string() +
                                      " não tem o número da sua posição.");
            break;
        }
    }
}

void StageManager::SetGameMode(GameMode gameMode) {
    this->gameMode = gameMode;
    UpdateManager();
}

void StageManager::SetStageMode(StageMode stageMode) {
    this->stageMode = stageMode;
    UpdateManager();
}

// Reads both mode fields, so the setters store the new mode before calling it. The selected stage
// is not touched and may then belong to a list that is no longer current.
void StageManager::UpdateManager() {
    manager = &GetStageList(gameMode, stageMode);
}

BaseStageManager& StageManager::GetStageList(GameMode listGameMode, StageMode listStageMode) {
    // Hiragana and Katakana share one pair of lists; any other game mode gets the kanji pair.
    const bool kana = listGameMode == GameMode::Hiragana || listGameMode == GameMode::Katakana;
    if (listStageMode == StageMode::TimeAttack)
        return kana ? static_cast<BaseStageManager&>(kanaStageManagerTimeAttack)
                    : kanjiStageManagerTimeAttack;
    // The cast gives both branches a common type, since the two list classes do not convert to
    // each other.
    return kana ? static_cast<BaseStageManager&>(kanaStageManagerLearning) : kanjiStageManagerLearning;
}

void StageManager::Swap(StageProperty* a, StageProperty* b) {
    if (manager == nullptr || a == nullptr || b == nullptr)
        return;
    const int indexA = manager->IndexOf(a);
    const int indexB = manager->IndexOf(b);
    // A negative index means a stage is not in the current list; then neither positions nor
    // numbers change.
    if (indexA < 0 || indexB < 0)
        return;
    manager->SwapStages(indexA, indexB);
    // The numbers are exchanged as well, so they still match the positions: when stages 2 and 5
    // trade places, the one now second carries 2.
    const int numberA = a->GetStageNumber();
    a->SetStageNumber(b->GetStageNumber());
    b->SetStageNumber(numberA);
}

// Call it after the edit, because before it the stage would still be found. The pointer may
// already dangle here, so this method passes it to IndexOf without dereferencing it.
void StageManager::ForgetCurrentIfGone() {
    if (currentStageProperty == nullptr)
        return;
    // All four lists are searched, since the stage may have been selected under other modes than
    // the current ones.
    for (BaseStageManager* list :
         std::initializer_list<BaseStageManager*>{&kanaStageManagerTimeAttack, &kanaStageManagerLearning,
                                                  &kanjiStageManagerTimeAttack, &kanjiStageManagerLearning}) {
        if (list->IndexOf(currentStageProperty) >= 0)
            return;
    }
    currentStageProperty = nullptr;
}

// Like the forwarders below, it gives an empty answer when there is no current list: null,
// nullopt, 0 or -1.
StageProperty* StageManager::GetStagePropertyByStageNumber(int stageNumber) const {
    return manager ? manager->GetStagePropertyByStageNumber(stageNumber) : nullptr;
}

StageProperty* StageManager::GetStagePropertyByIndex(int index) const {
    return manager ? manager->GetStagePropertyByIndex(index) : nullptr;
}

void StageManager::Import(const std::string& json) {
    if (manager)
        manager->Import(json);
}

std::optional<std::string> StageManager::Export() const {
    return manager ? manager->Export() : std::nullopt;
}

void StageManager::Clear() {
    if (manager == nullptr)
        return;
    manager->Clear();
    ForgetCurrentIfGone();
}

int StageManager::GetStagesCount() const {
    return manager ? manager->GetStagesCount() : 0;
}

void StageManager::AddFirstStage() {
    if (manager)
        manager->AddFirstStage();
}

void StageManager::AddStage() {
    if (manager)
        manager->AddStage();
}

// Ownership passes to the current list; without one, the stage is destroyed with the parameter.
void StageManager::AddStage(std::unique_ptr<StageProperty> stageProperty) {
    if (manager)
        manager->AddStage(std::move(stageProperty));
}

int StageManager::IndexOf(const StageProperty* stageProperty) const {
    return manager ? manager->IndexOf(stageProperty) : -1;
}

void StageManager::AddStageAt(std::unique_ptr<StageProperty> stageProperty, int index) {
    if (manager == nullptr)
        return;
    // The replaced stage is destroyed and may be the selected one, hence the check that follows.
    manager->AddStageAt(std::move(stageProperty), index);
    ForgetCurrentIfGone();
}

void StageManager::InsertStage(int index, std::unique_ptr<StageProperty> stageProperty) {
    if (manager)
        manager->InsertStage(index, std::move(stageProperty));
}

// The list owns the stage, so the caller must not use the pointer after removing it.
void StageManager::RemoveStage(const StageProperty* stageProperty) {
    if (manager == nullptr)
        return;
    manager->RemoveStage(stageProperty);
    ForgetCurrentIfGone();
}

// Does not number the stages by position; StageListGenerator does that as a step of its own.
void StageManager::GenerateStages() {
    if (manager)
        manager->GenerateStages();
}
