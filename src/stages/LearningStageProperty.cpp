/*
 * Writes a learning stage to JSON and scores a finished one by how few answers it took.
 */
#include "stages/LearningStageProperty.h"

#include <cstdint>

#include "stages/LearningStarsRatingParameter.h"

nlohmann::ordered_json LearningStageProperty::ToJSON() const {
    nlohmann::ordered_json json = StageProperty::ToJSON();
    // ordered_json keeps insertion order, so these follow the base's members.
    json["lettersAmount"] = lettersAmount;
    json["correctAnswersAmount"] = correctAnswersAmount;
    return json;
}

float LearningStageProperty::GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const {
    const auto* parameter = dynamic_cast<const LearningStarsRatingParameter*>(&starsRatingParameter);
    if (parameter == nullptr || parameter->GetTotalAnswers() <= 0)
        return 0.0f;
    // Imported amounts can be any int; their product must not wrap.
    const auto fewestAnswers = static_cast<std::int64_t>(lettersAmount) * correctAnswersAmount;
    // 4 letters with 3 right answers each need 12; finishing in 16 gives 0.75, which the base
    // turns into two stars.
    return static_cast<float>(fewestAnswers) / static_cast<float>(parameter->GetTotalAnswers());
}
