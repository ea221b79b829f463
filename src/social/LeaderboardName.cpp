/*
 * Keeps the leaderboard name and the player's consent as two separate preferences, so a name can
 * be stored without being confirmed.
 */
#include "social/LeaderboardName.h"

#include "engine/PlayerPrefs.h"
#include "social/SocialManager.h"

using engine::PlayerPrefs;

namespace {

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For " Kana " first is 1 and the last letter is at 4, giving 4 characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string LeaderboardName::Get() {
    std::string stored = PlayerPrefs::GetString(NameKey, "");
    if (!stored.empty())
        return stored;
    return SocialManager::GetPlayerName().value_or("");
}

bool LeaderboardName::IsConfirmed() {
    // Only the key's presence counts, not its value.
    return PlayerPrefs::HasKey(ConfirmedKey);
}

bool LeaderboardName::Set(const std::string& name) {
    std::string value = Trimmed(name);
    if (value.empty())
        return false;
    PlayerPrefs::SetString(NameKey, value);
    return true;
}

bool LeaderboardName::Confirm(const std::string& name) {
    // A blank name returns before the consent is written.
    if (!Set(name))
        return false;
    PlayerPrefs::SetInt(ConfirmedKey, 1);
    return true;
}
