/*
 * Reads the service's settings from the configuration and checks them in a fixed order, stopping
 * at the first problem.
 */
#include "networking/LeaderboardSettings.h"

#include "engine/Config.h"

namespace {

std::string Key(const std::string& name) {
    return "leaderboard." + name;
}

}  // namespace

// Builds its text from the setting's name alone, so no value gets into a message.
std::string LeaderboardSettings::DescribeSetting(const std::string& name) {
    return Key(name) + " (" + engine::Config::EnvironmentName(Key(name)) + ")";
}

std::optional<LeaderboardSettings> LeaderboardSettings::FromConfiguration(std::string& problem) {
    LeaderboardSettings settings;
    // Does nothing once a problem is recorded, so the first one is kept. An empty value counts as
    // not set.
    auto take = [&](const std::string& name, std::string& into) {
        if (!problem.empty())
            return;
        auto value = engine::Config::Get<std::string>(Key(name));
        if (!value || value->empty()) {
            problem = DescribeSetting(name) + " is not set";
            return;
        }
        into = *value;
    };
    // Cleared first, as leftover text from an earlier call would make every take return at once.
    problem.clear();
    take("BASE_URI", settings.baseUri);
    take("API_KEY", settings.apiKey);
    take("API_SECRET", settings.apiSecret);
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i) {
        std::string name = "HASH_TEXT_" + std::to_string(i + 1);
        take(name, settings.hashTexts[i]);
        // Checked only while there is no problem, so an unset text is not reported as having the
        // wrong length; size() counts bytes.
        if (problem.empty() && settings.hashTexts[i].size() != protocol::HashText::FIXED_TEXT_LENGTHS[i])
            problem = DescribeSetting(name) + " must be " +
                      std::to_string(protocol::HashText::FIXED_TEXT_LENGTHS[i]) + " characters long";
    }
    if (!problem.empty())
        return std::nullopt;
    // Endpoints are appended to the root address directly.
    if (settings.baseUri.back() != '/')
        settings.baseUri += '/';
    return settings;
}
