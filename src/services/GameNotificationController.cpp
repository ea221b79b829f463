/*
 * Turns the player's progress into three reminders: a stage or game-mode one, then a day-after and
 * a week-after one. ScheduleNotifications walks the game modes from the current one, and the mode
 * it settles on also names the day-after text. Sending is left to NotificationController, which
 * does nothing until it is initialized.
 */
#include "services/GameNotificationController.h"

#include <optional>
#include <string>
#include <vector>

#include "core/PlayerProgressManager.h"
#include "localization/GameModeName.h"
#include "services/NotificationController.h"
#include "stages/StageManager.h"

void GameNotificationController::ScheduleNotifications() {
    const StageManager* stageManager = StageManager::GetInstance();
    const GameMode current = game ? game() : GameMode::Hiragana;
    const StageMode stageMode = stageManager ? stageManager->GetStageMode() : StageMode::Learning;
    // Without a StageManager the count is 0, so no last stage of 0 or more qualifies below and the
    // game-mode reminder is used.
    const int stagesCount = stageManager ? stageManager->GetStagesCount() : 0;

    // The first mode, from the current one round the cycle, whose next stage is not the list's last.
    GameMode mode = current;
    std::optional<int> nextStage;
    do {
        const int last = PlayerProgressManager::GetLastStageNumber(mode, stageMode);
        // With 10 stages, a last stage of 8 offers stage 9, while 9 moves on to the next mode.
        if (last + 1 <= stagesCount - 1) {
            nextStage = last + 1;
            break;
        }
        mode = GameModeExtension::GetNext(mode);
    } while (mode != current);

    if (nextStage) {
        const std::vector<std::string> title{GameModeName::GetText(mode)};
        const std::vector<std::string> body{std::to_string(*nextStage), GameModeName::GetText(mode)};
        NotificationController::ScheduleStageRetentionNotification(&title, &body);
    } else {
        mode = current;
        const std::vector<std::string> names{GameModeName::GetText(mode)};
        NotificationController::ScheduleGameModeRetentionNotification(&names, &names);
    }
    // The reminder is read in the player's language, the mode's name too ("ひらがなのレッスン").
    const std::vector<std::string> dayAfterBody{GameModeName::GetText(mode)};
    NotificationController::ScheduleDayAfterNotification(nullptr, &dayAfterBody);
    NotificationController::ScheduleWeekAfterNotification(nullptr, nullptr);
}

void GameNotificationController::RemoveAllNotifications() {
    NotificationController::RemoveAllNotifications();
}
