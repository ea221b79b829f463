/*
 * Builds the share text from the store addresses, hands it to the platform's share sheet and
 * reports the outcome in a short notice.
 */
#include "services/ShareManager.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Toast.h"
#include "localization/LocalizationManager.h"
#include "platform/Services.h"
#include "services/PlatformStoreManager.h"

void ShareManager::Share() {
    const PlatformStoreManager* stores = PlatformStoreManager::GetInstance();
    const std::optional<std::string> appStore =
        stores ? stores->GetAppStoreUrl() : PlatformStoreManager::BuildAppStoreUrl();
    // Google Play always comes first and the App Store second, the order in which the text
    // receives them. Without an App Store id the list has one address, so the text with a single
    // link is chosen.
    std::vector<std::string> addresses{PlatformStoreManager::BuildGooglePlayStoreUrl()};
    if (appStore)
        addresses.push_back(*appStore);
    const std::string title = LocalizationManager::GetText("share.title");
    const std::string subject = LocalizationManager::GetText("share.subject");
    const std::string text = LocalizationManager::GetText(appStore ? TextKey : GooglePlayTextKey, addresses);
    const bool copied = platform::Services::ShareSheet().Share(title, subject, text);
    engine::Toast::Show(LocalizationManager::GetText(copied ? CopiedKey : NotCopiedKey), NoticeSeconds);
}
