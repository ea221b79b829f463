/*
 * Asks for the review service once and reports the step as initialized without checking the
 * result.
 */
#include "game/GameReviewInitializationHandler.h"

#include "platform/ReviewService.h"

engine::Routine GameReviewInitializationHandler::Initialize() {
    (void)platform::ReviewService::Get();
    SetSystemInitializationStatus(SystemInitializationStatus::Initialized);
    co_await engine::NextFrame{};
}
