/*
 * Asks the platform for a review and relays its yes or no to the observer, which is dropped before
 * it is told. The fallback opens the store page instead.
 */
#include "services/DesktopReviewHandler.h"

#include "engine/Application.h"
#include "persistence/BriskoLogger.h"
#include "platform/ReviewService.h"
#include "services/OutboundLink.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;

std::string DesktopReviewHandler::GetStoreUrl() {
    return StoreUrl + engine::Application::Identifier();
}

void DesktopReviewHandler::RequestReview(IReviewObserver* observer, bool fallbackEnabled) {
    this->fallbackEnabled = fallbackEnabled;
    this->observer = observer;
    // The callback watches self, which dies with the handler, so a late answer finds nothing to
    // lock. This works without the handler itself being owned by a shared_ptr.
    std::weak_ptr<DesktopReviewHandler*> handler = self;
    platform::ReviewService::Get().RequestReviewFlow([handler](bool success) {
        auto alive = handler.lock();
        if (!alive)
            return;
        DesktopReviewHandler& me = **alive;
        IReviewObserver* told = me.observer.Get();
        // Cleared before the call so the observer can request another review from its callback
        // without losing that registration.
        me.observer.Reset();
        if (!told) {
            BriskoLogger::LogWarning(
                success ? "[DesktopReviewHandler]: {OnReviewComplete} O processo de review foi "
                          "concluído, mas o observer é null. Nenhum objeto será notificado."
                        : "[DesktopReviewHandler]: {OnReviewFail} Ocorreu uma falha ao tentar "
                          "realizar o processo de review. Como o observer é null, nenhum "
                          "objeto será notificado.");
            return;
        }
        if (success)
            told->OnReviewComplete();
        else
            told->OnReviewFail();
    });
}

void DesktopReviewHandler::RequestReviewFallback() {
    const std::string url = GetStoreUrl();
    if (!OutboundLink::Open(url))
        BriskoLogger::LogError(
            "[DesktopReviewHandler]: {RequestReviewFallback} Não foi possível abrir a URL da loja para "
            "avaliação. URL: " +
            url);
}
