#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AnalyticsService.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteConfigService.h"
#include "platform/ShareSheet.h"

namespace platform {

// Where the game layers find the phone services' desktop stand-ins. Each is made on first use from the
// engine's data directory, unless the program or a test put another one in place.
class Services {
public:
    // A player or deployment that wants no analytics file sets this to false.
    static constexpr const char* AnalyticsEnabledSetting = "analytics.enabled";

    static IAnalyticsService& Analytics();
    static void SetAnalytics(std::unique_ptr<IAnalyticsService> service);

    static IRemoteConfigService& RemoteConfig();
    static void SetRemoteConfig(std::unique_ptr<IRemoteConfigService> service);

    static IShareSheet& ShareSheet();
    static void SetShareSheet(std::unique_ptr<IShareSheet> sheet);

    // How reminders present themselves on the desktop.
    struct NotificationAppearance {
        std::string applicationName;
        std::string iconName;
    };
    using NotificationHandlerFactory =
        std::function<std::unique_ptr<ILocalNotificationHandler>(const NotificationAppearance&)>;
    static std::unique_ptr<ILocalNotificationHandler> CreateNotificationHandler(
        const NotificationAppearance& appearance);
    // Tests hand in a handler over a fake command runner; an empty factory goes back to the desktop one.
    static void SetNotificationHandlerFactory(NotificationHandlerFactory factory);

    // Writes out what the services still hold and drops them; the program calls it at exit, the tests
    // between cases.
    static void Shutdown();
};

}  // namespace platform
