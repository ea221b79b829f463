// The browser page's stand-ins for the phone services.
#include <emscripten.h>

#include <utility>

#include "engine/Application.h"
#include "engine/Config.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/ServiceDefaults.h"
#include "platform/web/WebNotificationHandler.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, sorabi_share, (const char* title, const char* text), {
    const t = UTF8ToString(title);
    const body = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({title: t, text: body}).catch(() => {});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(body).catch((e) => console.warn('[Share]: the clipboard refused: ' + e));
        return 1;
    }
    return 0;
});
// clang-format on

// The phone's share sheet where the browser has one (Web Share), else the clipboard.
class WebShareSheet : public IShareSheet {
public:
    bool Share(const std::string& title, const std::string&, const std::string& text) override {
        return sorabi_share(title.c_str(), text.c_str()) != 0;
    }
};

}  // namespace

std::unique_ptr<IAnalyticsService> ServiceDefaults::MakeAnalytics() {
    // The same lines in the store's folder, which the page keeps in IndexedDB; written in place, as a page
    // has no threads.
    JsonLinesAnalytics::Options options;
    options.directory = engine::Application::DataPath();
    options.enabled = engine::Config::Get(Services::AnalyticsEnabledSetting, true);
    options.writerThread = false;
    return std::make_unique<JsonLinesAnalytics>(std::move(options));
}

std::unique_ptr<IShareSheet> ServiceDefaults::MakeShareSheet() {
    return std::make_unique<WebShareSheet>();
}

std::unique_ptr<ILocalNotificationHandler> ServiceDefaults::MakeNotificationHandler(
    const Services::NotificationAppearance& appearance) {
    return std::make_unique<WebNotificationHandler>(appearance.applicationName);
}

}  // namespace platform
