/*
 * Keeps one set of phone services for the whole process and hands out references to it. A getter
 * makes its service at the first call and returns the same object until a setter or Shutdown
 * replaces or drops it, so setting null brings the default back at the next get. Notification
 * handlers differ: each call makes a new one, which the caller owns.
 */
#include "platform/Services.h"

#include <utility>

#include "engine/Application.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/ServiceDefaults.h"

namespace platform {

namespace {

struct Registry {
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<IRemoteConfigService> remoteConfig;
    std::unique_ptr<IShareSheet> shareSheet;
    Services::NotificationHandlerFactory notificationFactory;

    // A program that ends without Shutdown still gets its last events on disk.
    ~Registry() {
        // Null when analytics was not used or Shutdown already dropped it.
        if (analytics)
            analytics->Flush();
    }
};

// Fetched over HTTP from the configured address, on every platform.
std::unique_ptr<IRemoteConfigService> MakeRemoteConfig() {
    HttpRemoteConfigService::Options options;
    options.address = HttpRemoteConfigService::AddressFromConfiguration();
    options.cacheFile = engine::Application::DataPath() / HttpRemoteConfigService::CACHE_FILE_NAME;
    return std::make_unique<HttpRemoteConfigService>(std::move(options));
}

// Built at the first call, so code that runs during static initialization finds it ready.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

IAnalyticsService& Services::Analytics() {
    auto& state = State();
    if (!state.analytics)
        state.analytics = ServiceDefaults::MakeAnalytics();
    return *state.analytics;
}

void Services::SetAnalytics(std::unique_ptr<IAnalyticsService> service) {
    // The former service is destroyed here, so a reference taken from Analytics() earlier must not
    // be used again.
    State().analytics = std::move(service);
}

IRemoteConfigService& Services::RemoteConfig() {
    auto& state = State();
    if (!state.remoteConfig)
        state.remoteConfig = MakeRemoteConfig();
    return *state.remoteConfig;
}

void Services::SetRemoteConfig(std::unique_ptr<IRemoteConfigService> service) {
    State().remoteConfig = std::move(service);
}

IShareSheet& Services::ShareSheet() {
    auto& state = State();
    if (!state.shareSheet)
        state.shareSheet = ServiceDefaults::MakeShareSheet();
    return *state.shareSheet;
}

void Services::SetShareSheet(std::unique_ptr<IShareSheet> sheet) {
    State().shareSheet = std::move(sheet);
}

std::unique_ptr<ILocalNotificationHandler> Services::CreateNotificationHandler(
    const NotificationAppearance& appearance) {
    auto& factory = State().notificationFactory;
    // An empty factory has to be skipped, since calling an empty std::function throws.
    if (factory)
        return factory(appearance);
    return ServiceDefaults::MakeNotificationHandler(appearance);
}

void Services::SetNotificationHandlerFactory(NotificationHandlerFactory factory) {
    State().notificationFactory = std::move(factory);
}

void Services::Shutdown() {
    auto& state = State();
    // Tested directly rather than through Analytics(), which would make a service only to flush
    // it.
    if (state.analytics)
        state.analytics->Flush();
    state.analytics.reset();
    state.remoteConfig.reset();
    state.shareSheet.reset();
    state.notificationFactory = nullptr;
}

}  // namespace platform
