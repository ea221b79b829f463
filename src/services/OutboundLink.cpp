/*
 * Tries to open an address and, when that fails, shows a localized notice and returns false.
 */
#include "services/OutboundLink.h"

#include "engine/Application.h"
#include "engine/ui/Toast.h"
#include "localization/LocalizationManager.h"

bool OutboundLink::Open(const std::string& url) {
    if (engine::Application::OpenURL(url))
        return true;
    engine::Toast::Show(LocalizationManager::GetText(CannotOpenKey), NoticeSeconds);
    return false;
}
