/*
 * Stores a stage list as owned pointers whose order is the play order, and offers look-ups, edits
 * and JSON import and export on it. Stages handed in from outside pass through Accept, which uses
 * the subclass's IsOwnKind to keep a list to one kind of stage. Import reads plain integers here
 * and leaves building the stage to a callback from the subclass. Edits move stages but leave their
 * stage numbers alone, so NumberStagesByPosition must be called when numbers have to match
 * positions again.
 */
#include "stages/BaseStageManager.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {

using Json = nlohmann::json;

// The element's member as an int: missing is 0, a fraction is dropped; nothing for a non-number or
// a number outside int.
std::optional<int> ReadInt(const Json& element, const char* member) {
    auto it = element.find(member);
    if (it == element.end())
        return 0;
    // In nlohmann::json is_number_integer is also true for unsigned values, so the unsigned case
    // has to come first. Otherwise a number above the int64 range would be converted to int64
    // before the range check and could pass as a wrong value.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX))
            return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        auto value = it->get<std::int64_t>();
        if (value < INT_MIN || value > INT_MAX)
            return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_number_float()) {
        // Truncation goes toward zero and comes before the range check: 2.9 gives 2 and -2.9 gives
        // -2.
        double value = std::trunc(it->get<double>());
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // Casting a double outside the int range would be undefined behaviour.
        if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX)))
            return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

}  // namespace

// Returns the first match in list order, so with duplicate numbers the later stages are not found.
// The list keeps ownership of the returned stage.
StageProperty* BaseStageManager::GetStagePropertyByStageNumber(int stageNumber) const {
    for (const auto& stage : stageProperties) {
        if (stage->GetStageNumber() == stageNumber)
            return stage.get();
    }
    return nullptr;
}

StageProperty* BaseStageManager::GetStagePropertyByIndex(int index) const {
    if (index < 0 || index >= GetStagesCount())
        return nullptr;
    return stageProperties[static_cast<std::size_t>(index)].get();
}

// An empty list exports as "[]". The ordered JSON type keeps members in the order they were
// inserted rather than sorting them by name.
std::optional<std::string> BaseStageManager::Export() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& stage : stageProperties)
        list.push_back(stage->ToJSON());
    return list.dump();
}

// Puts a default stage at the front, which moves the others back by one position without changing
// their stage numbers.
void BaseStageManager::AddFirstStage() {
    stageProperties.insert(stageProperties.begin(), CreateStageProperty());
}

void BaseStageManager::AddStage() {
    stageProperties.push_back(CreateStageProperty());
}

// Gatekeeper of the edits that take a stage from the caller. The null test must come first because
// IsOwnKind takes a reference. Callers own the stage by value, so a refused one is destroyed when
// their call returns.
bool BaseStageManager::Accept(const StageProperty* stageProperty, const char* method) const {
    if (stageProperty != nullptr && IsOwnKind(*stageProperty))
        return true;
    engine::Debug::LogWarning(std::string("[") + GetName() + "]: {" + method +
                              "} Stage nulo ou de outro tipo não pode entrar nesta lista.");
    return false;
}

void BaseStageManager::AddStage(std::unique_ptr<StageProperty> stageProperty) {
    if (!Accept(stageProperty.get(), "AddStage"))
        return;
    stageProperties.push_back(std::move(stageProperty));
}

// Compares addresses, not contents: an equal copy of a listed stage gives -1.
int BaseStageManager::IndexOf(const StageProperty* stageProperty) const {
    for (std::size_t i = 0; i < stageProperties.size(); ++i) {
        if (stageProperties[i].get() == stageProperty)
            return static_cast<int>(i);
    }
    return -1;
}

void BaseStageManager::AddStageAt(std::unique_ptr<StageProperty> stageProperty, int index) {
    if (!Accept(stageProperty.get(), "AddStageAt"))
        return;
    if (index < 0 || index >= GetStagesCount()) {
        engine::Debug::LogWarning(
            std::string("[") + GetName() + "]: {AddStageAt} Índice " + std::to_string(index) +
            " fora da lista. Quantidade total de stage: " + std::to_string(GetStagesCount()) + ".");
        return;
    }
    // Replaces the stage at this position and destroys the old one; the count stays the same. That
    // is why an index equal to the count is refused here, while InsertStage takes it.
    stageProperties[static_cast<std::size_t>(index)] = std::move(stageProperty);
}

void BaseStageManager::InsertStage(int index, std::unique_ptr<StageProperty> stageProperty) {
    if (!Accept(stageProperty.get(), "InsertStage"))
        return;
    // An index equal to the count is allowed and appends: with 3 stages, 0 to 3 are valid.
    if (index < 0 || index > GetStagesCount()) {
        engine::Debug::LogWarning(
            std::string("[") + GetName() + "]: {InsertStage} Índice " + std::to_string(index) +
            " fora da lista. Quantidade total de stage: " + std::to_string(GetStagesCount()) + ".");
        return;
    }
    stageProperties.insert(stageProperties.begin() + index, std::move(stageProperty));
}

// Erasing destroys the stage, so the caller's pointer must not be used afterwards. A stage that is
// not in the list changes nothing.
void BaseStageManager::RemoveStage(const StageProperty* stageProperty) {
    int index = IndexOf(stageProperty);
    if (index >= 0)
        stageProperties.erase(stageProperties.begin() + index);
}

void BaseStageManager::SwapStages(int indexA, int indexB) {
    if (indexA < 0 || indexB < 0 || indexA >= GetStagesCount() || indexB >= GetStagesCount())
        return;
    // Swaps the owning pointers, so pointers held elsewhere stay valid and each stage keeps its
    // number.
    std::swap(stageProperties[static_cast<std::size_t>(indexA)],
              stageProperties[static_cast<std::size_t>(indexB)]);
}

void BaseStageManager::NumberStagesByPosition() {
    for (std::size_t i = 0; i < stageProperties.size(); ++i)
        stageProperties[i]->SetStageNumber(static_cast<int>(i) + 1);
}

// Appends to the list without clearing it first. Text that is too long, invalid or not an array
// adds nothing, while a bad element costs only itself: with three elements of which the second is
// a string, two stages are added and the error names element 1.
void BaseStageManager::ImportStages(const std::string& json, const std::vector<const char*>& members,
                                    const StageFromMembers& makeStage) {
    const std::string origin = std::string("[") + GetName() + "]: {Import} ";
    if (json.size() > MAX_LIST_BYTES) {
        engine::Debug::LogError(origin + "O texto tem " + std::to_string(json.size()) +
                                " bytes, acima do limite de " + std::to_string(MAX_LIST_BYTES) +
                                " para uma lista de stages; nenhum stage foi importado.");
        return;
    }
    std::string error;
    auto parsed = engine::Resources::ParseJson(json, error);
    if (!parsed) {
        engine::Debug::LogError(origin + "O texto não é um JSON válido; nenhum stage foi importado. " +
                                error);
        return;
    }
    Json root = std::move(*parsed);
    if (!root.is_array()) {
        engine::Debug::LogError(origin + "O JSON não é uma lista de stages (encontrado: " + root.type_name() +
                                "); nenhum stage foi importado.");
        return;
    }
    int skipped = 0;
    std::string firstProblem;
    // One buffer serves all elements. It carries nothing over, because makeStage runs only after
    // every member has been written for the current element.
    std::vector<int> values(members.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const Json& element = root[i];
        std::string problem;
        if (!element.is_object()) {
            problem = std::string("não é um objeto (") + element.type_name() + ")";
        } else {
            // Stops at the first bad member, so the message names that one.
            for (std::size_t m = 0; m < members.size() && problem.empty(); ++m) {
                auto value = ReadInt(element, members[m]);
                if (!value) {
                    problem = std::string("o membro \"") + members[m] + "\" não é um número inteiro válido";
                } else {
                    values[m] = *value;
                }
            }
        }
        if (problem.empty()) {
            stageProperties.push_back(makeStage(values));
            continue;
        }
        // Counts each skipped element but keeps the text of the first only, so a badly broken list
        // gives one message instead of thousands.
        if (skipped++ == 0)
            firstProblem = "elemento " + std::to_string(i) + ": " + problem;
    }
    if (skipped > 0) {
        engine::Debug::LogError(
            origin + std::to_string(skipped) + " de " + std::to_string(root.size()) +
            " elementos não puderam ser lidos e foram ignorados. Primeiro problema: " + firstProblem + ".");
    }
}
