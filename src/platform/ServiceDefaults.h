#pragma once

#include <memory>

#include "platform/AnalyticsService.h"
#include "platform/LocalNotifications.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"

namespace platform {

// The stand-ins Services makes when nothing else was put in place: the desktop's, or the browser page's in
// the web build (platform/web).
class ServiceDefaults {
public:
    static std::unique_ptr<IAnalyticsService> MakeAnalytics();
    static std::unique_ptr<IShareSheet> MakeShareSheet();
    static std::unique_ptr<ILocalNotificationHandler> MakeNotificationHandler(
        const Services::NotificationAppearance& appearance);
};

}  // namespace platform
