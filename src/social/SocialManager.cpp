/*
 * Keeps one platform handler in a function-local static and forwards the static calls to it. Init
 * must run first: until then, and after Reset, there is no handler and the queries answer with
 * false, nothing or a default platform. The handler comes from the factory when one is set,
 * otherwise it is a DesktopHandler.
 */
#include "social/SocialManager.h"

#include "engine/Debug.h"
#include "social/DesktopHandler.h"

namespace {

struct State {
    std::unique_ptr<ISocialIntegrationHandler> socialIntegrationHandler;
    SocialManager::HandlerFactory factory;
};

State& GetState() {
    static State state;
    return state;
}

ISocialIntegrationHandler* Handler() {
    return GetState().socialIntegrationHandler.get();
}

}  // namespace

void SocialManager::Init() {
    auto& state = GetState();
    // Calling Init again replaces the current handler and destroys the old one, along with
    // whatever that one owned. A factory may return null, which leaves the manager without a
    // handler.
    state.socialIntegrationHandler = state.factory ? state.factory() : std::make_unique<DesktopHandler>();
    if (state.socialIntegrationHandler)
        state.socialIntegrationHandler->Init();
}

bool SocialManager::IsInitialized() {
    return Handler() != nullptr && Handler()->IsInitialized();
}

void SocialManager::Login(ISocialLoginHandler* loginHandler) {
    if (Handler() == nullptr) {
        engine::Debug::LogWarning("[SocialManager]: {Login} Plataforma NÃO suportada.");
        return;
    }
    Handler()->Login(loginHandler);
}

bool SocialManager::IsLoggedIn() {
    return Handler() != nullptr && Handler()->IsLoggedIn();
}

std::optional<std::string> SocialManager::GetPlayerId() {
    return Handler() != nullptr ? Handler()->GetPlayerId() : std::nullopt;
}

std::optional<std::string> SocialManager::GetPlayerName() {
    return Handler() != nullptr ? Handler()->GetPlayerName() : std::nullopt;
}

const ProfilePicture* SocialManager::GetProfilePicture() {
    return Handler() != nullptr ? Handler()->GetProfilePicture() : nullptr;
}

std::optional<ProfilePictureSprite> SocialManager::GetProfilePictureSprite() {
    const ProfilePicture* picture = GetProfilePicture();
    if (picture == nullptr)
        return std::nullopt;
    ProfilePictureSprite sprite;
    // The sprite only borrows the picture, so it must not be used after the picture is gone.
    // Offsets and pivot keep their zero defaults, and a 96 by 64 picture gives a 96 by 64
    // rectangle.
    sprite.picture = picture;
    sprite.width = static_cast<float>(picture->width);
    sprite.height = static_cast<float>(picture->height);
    return sprite;
}

SocialPlatform SocialManager::GetSocialPlatform() {
    return Handler() != nullptr ? Handler()->GetSocialPlatform() : SocialPlatform::GooglePlayGames;
}

// Takes effect at the next Init; a handler already in place stays.
void SocialManager::SetHandlerFactory(HandlerFactory factory) {
    GetState().factory = std::move(factory);
}

// The factory is kept, so the next Init uses it again.
void SocialManager::Reset() {
    GetState().socialIntegrationHandler.reset();
}
