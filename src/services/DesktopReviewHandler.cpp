#include "services/DesktopReviewHandler.h"

#include "engine/Application.h"
#include "persistence/BriskoLogger.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

std::string DesktopReviewHandler::GetStoreUrl() {
    return StoreUrl + engine::Application::Identifier();
}

void DesktopReviewHandler::RequestReview(IReviewObserver* observer, bool fallbackEnabled) {
    this->fallbackEnabled = fallbackEnabled;
    if (!observer) {
        BriskoLogger::LogWarning(
            "[DesktopReviewHandler]: {OnReviewFail} Ocorreu uma falha ao tentar realizar o processo de "
            "review. "
            "Como o observer é null, nenhum objeto será notificado.");
        return;
    }
    observer->OnReviewFail();
}

void DesktopReviewHandler::RequestReviewFallback() {
    const std::string url = GetStoreUrl();
    if (!engine::Application::OpenURL(url))
        BriskoLogger::LogError(
            "[DesktopReviewHandler]: {RequestReviewFallback} Não foi possível abrir a URL da loja para "
            "avaliação. URL: " +
            url);
}
