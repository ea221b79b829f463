#include "networking/LeaderboardSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/LaunchOptions.h"

namespace {

constexpr const char* SECTION = "leaderboard";

std::string EnvironmentName(const std::string& name) {
    return "SORABI_LEADERBOARD_" + name;
}

// The configuration file's "leaderboard" object, read afresh each time the settings are loaded.
nlohmann::json ReadSection() {
    std::filesystem::path file =
        engine::LaunchOptions::GetConfigFile().value_or(engine::Application::ConfigPath() / "config.json");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return nlohmann::json::object();
    auto it = root.find(SECTION);
    return it != root.end() && it->is_object() ? *it : nlohmann::json::object();
}

std::optional<std::string> Read(const nlohmann::json& section, const std::string& name) {
    if (const char* value = std::getenv(EnvironmentName(name).c_str()); value != nullptr && *value != '\0')
        return std::string(value);
    auto it = section.find(name);
    if (it == section.end() || !it->is_string() || it->get<std::string>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::string LeaderboardSettings::DescribeSetting(const std::string& name) {
    return std::string(SECTION) + "." + name + " (" + EnvironmentName(name) + ")";
}

std::optional<LeaderboardSettings> LeaderboardSettings::FromConfiguration(std::string& problem) {
    nlohmann::json section = ReadSection();
    LeaderboardSettings settings;
    auto take = [&](const std::string& name, std::string& into) {
        if (!problem.empty())
            return;
        auto value = Read(section, name);
        if (!value) {
            problem = DescribeSetting(name) + " is not set";
            return;
        }
        into = *value;
    };
    problem.clear();
    take("BASE_URI", settings.baseUri);
    take("API_KEY", settings.apiKey);
    take("API_SECRET", settings.apiSecret);
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i) {
        std::string name = "HASH_TEXT_" + std::to_string(i + 1);
        take(name, settings.hashTexts[i]);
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
