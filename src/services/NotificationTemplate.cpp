/*
 * Derives a reminder's text keys and firing time from its type and delay. The type picks a stem,
 * the stem becomes a title or body key, and LocalizationManager turns the key into text.
 */
#include "services/NotificationTemplate.h"

#include <iterator>

#include "localization/LocalizationManager.h"

namespace {

// By type value, 1 to 4.
constexpr const char* KEY_STEMS[] = {"", "stageretention", "gamemoderetention", "dayafter", "weekafter"};

}  // namespace

const char* NotificationTypeExtension::GetKeyStem(NotificationType type) {
    const int index = static_cast<int>(type);
    // DayAfter is 3 and gives "dayafter", hence "notification.dayafter-title". A value outside 1
    // to 4 gives an empty stem instead of reading past the table.
    return index > 0 && index < static_cast<int>(std::size(KEY_STEMS)) ? KEY_STEMS[index] : "";
}

namespace {

std::string Localize(const std::string& key, const std::vector<std::string>* parameters) {
    // Only null selects the plain overload; an empty list still goes through the one with
    // parameters.
    if (!parameters)
        return LocalizationManager::GetText(key);
    return LocalizationManager::GetText(key, *parameters);
}

}  // namespace

std::string NotificationTemplate::GetTitleKey() const {
    return std::string("notification.") + NotificationTypeExtension::GetKeyStem(notificationType) + "-title";
}

std::string NotificationTemplate::GetBodyKey() const {
    return std::string("notification.") + NotificationTypeExtension::GetKeyStem(notificationType) + "-body";
}

std::string NotificationTemplate::GetTitle(const std::vector<std::string>* parameters) const {
    return Localize(GetTitleKey(), parameters);
}

std::string NotificationTemplate::GetBody(const std::vector<std::string>* parameters) const {
    return Localize(GetBodyKey(), parameters);
}

platform::LocalDateTime NotificationTemplate::GetScheduleDateFromNow() const {
    // The clock is read on each call, so results differ between calls.
    return std::chrono::system_clock::now() + scheduleDelay;
}
