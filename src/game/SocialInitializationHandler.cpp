/*
 * Runs the social sign-in as one start-up step. Initialize registers this object as an observer
 * and asks for the login; the status then stays Initializing until one of the three callbacks sets
 * the result through Finish.
 */
#include "game/SocialInitializationHandler.h"

#include "social/SocialLoginManager.h"

SocialInitializationHandler::~SocialInitializationHandler() {
    SocialLoginManager::GetInstance().RemoveObserver(this);
}

engine::Routine SocialInitializationHandler::Initialize() {
    SetSystemInitializationStatus(SystemInitializationStatus::Initializing);
    SocialLoginManager& manager = SocialLoginManager::GetInstance();
    // Registered before the login is requested, so an answer given during LoginAsync itself is not
    // missed.
    manager.RegisterObserver(this);
    manager.LoginAsync();
    co_await engine::NextFrame{};
}

void SocialInitializationHandler::OnSocialLoginComplete() {
    Finish(SystemInitializationStatus::Initialized);
}

void SocialInitializationHandler::OnSocialLoginFail() {
    Finish(SystemInitializationStatus::Error);
}

void SocialInitializationHandler::OnSocialLoginUnavailable() {
    Finish(SystemInitializationStatus::Error);
}

void SocialInitializationHandler::Finish(SystemInitializationStatus status) {
    SocialLoginManager::GetInstance().RemoveObserver(this);
    SetSystemInitializationStatus(status);
}
