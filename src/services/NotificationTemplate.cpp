#include "services/NotificationTemplate.h"

#include "localization/LocalizationManager.h"

const char* NotificationTypeExtension::GetKeyStem(NotificationType type) {
    switch (type) {
        case NotificationType::StageRetention:
            return "stageretention";
        case NotificationType::GameModeRetention:
            return "gamemoderetention";
        case NotificationType::DayAfter:
            return "dayafter";
        case NotificationType::WeekAfter:
            return "weekafter";
    }
    return "";
}

namespace {

std::string Localize(const std::string& key, const std::vector<std::string>* parameters) {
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
    return std::chrono::system_clock::now() + scheduleDelay;
}
