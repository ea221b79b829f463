/*
 * Writes a time-attack stage as JSON and works out the success rate for its star rating.
 */
#include "stages/TimeAttackStageProperty.h"

#include <charconv>
#include <cmath>
#include <string>

#include "protocol/NumberText.h"
#include "stages/TimeAttackStarsRatingParameter.h"

namespace {

// Whole seconds are written as integers ("time":30); others with the fewest digits that give the float back.
nlohmann::ordered_json TimeNumber(float time) {
    // The size bound keeps the cast well inside the range of long long.
    if (std::isfinite(time) && std::trunc(time) == time && std::abs(time) < 1e15f) {
        return static_cast<long long>(time);
    }
    // Going through the shortest text writes 0.1f as 0.1; widening the float directly would give
    // 0.10000000149011612.
    return std::stod(protocol::NumberText::Shortest(time));
}

}  // namespace

nlohmann::ordered_json TimeAttackStageProperty::ToJSON() const {
    nlohmann::ordered_json json = StageProperty::ToJSON();
    json["wavesCount"] = wavesCount;
    json["time"] = TimeNumber(time);
    return json;
}

float TimeAttackStageProperty::GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const {
    const auto* parameter = dynamic_cast<const TimeAttackStarsRatingParameter*>(&starsRatingParameter);
    // A parameter of another kind, or a stage without waves, rates 0; otherwise 15 points over 20
    // waves give 0.75.
    if (parameter == nullptr || wavesCount <= 0)
        return 0.0f;
    return static_cast<float>(parameter->GetScore()) / static_cast<float>(wavesCount);
}
