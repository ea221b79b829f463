/*
 * Builds the desktop implementations of the analytics, share sheet and notification services,
 * filling their options from the application's data path, the configuration and the caller's
 * appearance.
 */
#include <utility>

#include "engine/Application.h"
#include "engine/Config.h"
#include "platform/DesktopNotificationHandler.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/ServiceDefaults.h"

namespace platform {

std::unique_ptr<IAnalyticsService> ServiceDefaults::MakeAnalytics() {
    JsonLinesAnalytics::Options options;
    options.directory = engine::Application::DataPath();
    // Analytics counts as enabled when the setting is absent.
    options.enabled = engine::Config::Get(Services::AnalyticsEnabledSetting, true);
    return std::make_unique<JsonLinesAnalytics>(std::move(options));
}

std::unique_ptr<IShareSheet> ServiceDefaults::MakeShareSheet() {
    return std::make_unique<ClipboardShareSheet>();
}

std::unique_ptr<ILocalNotificationHandler> ServiceDefaults::MakeNotificationHandler(
    const Services::NotificationAppearance& appearance) {
    // The environment supplies the directories; name and icon must be set before the move, since
    // the handler keeps its own options.
    auto options = DesktopNotificationHandler::FromEnvironment(engine::Application::DataPath());
    options.applicationName = appearance.applicationName;
    options.iconName = appearance.iconName;
    return std::make_unique<DesktopNotificationHandler>(std::move(options));
}

}  // namespace platform
