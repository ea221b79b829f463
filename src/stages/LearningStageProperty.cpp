#include "stages/LearningStageProperty.h"

#include "stages/LearningStarsRatingParameter.h"

nlohmann::ordered_json LearningStageProperty::ToJSON() const {
    nlohmann::ordered_json json = StageProperty::ToJSON();
    json["lettersAmount"] = lettersAmount;
    json["correctAnswersAmount"] = correctAnswersAmount;
    return json;
}

float LearningStageProperty::GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const {
    const auto* parameter = dynamic_cast<const LearningStarsRatingParameter*>(&starsRatingParameter);
    if (parameter == nullptr || parameter->GetTotalAnswers() <= 0)
        return 0.0f;
    return static_cast<float>(lettersAmount * correctAnswersAmount) /
           static_cast<float>(parameter->GetTotalAnswers());
}
