/*
 * Builds the leaderboard requests and hands them to HTTPRequester. Each request first asks
 * GetSettings, which loads the configuration on first use, and then adds a Basic authorization
 * header. Without settings the two fetches start a routine that reports failure a frame later,
 * while a send just returns. The loaded settings, or the finding that there are none, stay in one
 * shared state until SetSettings or ResetSettings changes it.
 */
#include "networking/WebAPIManager.h"

#include "engine/Debug.h"
#include "engine/Routine.h"
#include "localization/DeviceCulture.h"
#include "networking/Encrypt.h"
#include "networking/LeaderboardRequestBody.h"
#include "networking/NetworkingRoutineRunner.h"
#include "protocol/Digest.h"
#include "protocol/HashText.h"

using Com::BriskoGameStudio::Networking::HTTPRequester;
using Com::BriskoGameStudio::Networking::NetworkingRoutineRunner;

namespace {

// loaded tells "not read yet" from "read, but nothing usable". Without it each request would read
// the configuration and log the warning again.
struct SettingsState {
    bool loaded = false;
    std::optional<LeaderboardSettings> settings;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Failure reaches a caller the way a refused transfer would: on a later frame, not inside its own call.
engine::Routine FailNextFrame(WebAPIManager::FailCallback failCallback) {
    // The callback is a by-value parameter, so the coroutine keeps its own while suspended; a
    // reference could outlive the caller's object.
    co_await engine::NextFrame{};
    if (failCallback)
        failCallback();
}

}  // namespace

void WebAPIManager::SetSettings(std::optional<LeaderboardSettings> settings) {
    // Set even when settings is empty, so that an unconfigured client can be simulated without the
    // configuration being read or a warning logged.
    State().loaded = true;
    State().settings = std::move(settings);
}

void WebAPIManager::ResetSettings() {
    // Back to not loaded: the next request reads the configuration again and may warn again.
    State() = SettingsState{};
}

bool WebAPIManager::IsConfigured() {
    auto& state = State();
    if (!state.loaded) {
        std::string problem;
        state.settings = LeaderboardSettings::FromConfiguration(problem);
        state.loaded = true;
        if (!state.settings)
            engine::Debug::LogWarning("[WebAPIManager]: {LoadSettings} Placar desativado: " + problem + ".");
    }
    return state.settings.has_value();
}

const LeaderboardSettings* WebAPIManager::GetSettings() {
    // Points into the shared state, so it holds only until SetSettings or ResetSettings; fetch it
    // anew for each request instead of storing it.
    return IsConfigured() ? &*State().settings : nullptr;
}

std::string WebAPIManager::GetAuthenticationHeaderValue(const LeaderboardSettings& settings) {
    // HTTP Basic joins user name and password with a colon; the key takes the first place and the
    // secret the second.
    return "Basic " + protocol::Digest::Base64Encode(settings.apiKey + ":" + settings.apiSecret);
}

char WebAPIManager::DecimalSeparator() {
    const std::string& separator = DeviceCulture::GetDecimalSeparator();
    // The hash text takes a single char. A separator of several bytes, such as the Arabic U+066B
    // with two in UTF-8, or an empty one falls back to a point.
    return separator.size() == 1 ? separator[0] : '.';
}

void WebAPIManager::CheckConnectivity(CompleteCallback completeCallback) {
    // An empty fail callback is allowed here; FailNextFrame tests it before calling.
    CheckConnectivity(std::move(completeCallback), nullptr);
}

void WebAPIManager::CheckConnectivity(CompleteCallback completeCallback, FailCallback failCallback) {
    const LeaderboardSettings* settings = GetSettings();
    if (settings == nullptr) {
        NetworkingRoutineRunner::Start(FailNextFrame(std::move(failCallback)));
        return;
    }
    HTTPRequester::Headers headers{{"Authorization", GetAuthenticationHeaderValue(*settings)}};
    // The endpoint has no leading slash and is appended as it is, so the base URI must already end
    // with one.
    HTTPRequester::DoGet(settings->baseUri + STATUS_ENDPOINT, &headers, std::move(completeCallback),
                         std::move(failCallback), SMALL_TIMEOUT);
}

void WebAPIManager::LoadLeaderboard(GameMode gameMode, int stageNumber, CompleteCallback completeCallback,
                                    FailCallback failCallback) {
    const LeaderboardSettings* settings = GetSettings();
    if (settings == nullptr) {
        NetworkingRoutineRunner::Start(FailNextFrame(std::move(failCallback)));
        return;
    }
    // Both parameters are plain integers, so the query needs no escaping: mode 1 and stage 3 give
    // "?gameModeId=1&stageNumber=3".
    std::string uri = settings->baseUri + LEADERBOARD_ENDPOINT +
                      "?gameModeId=" + std::to_string(static_cast<int>(gameMode)) +
                      "&stageNumber=" + std::to_string(stageNumber);
    HTTPRequester::Headers headers{{"Authorization", GetAuthenticationHeaderValue(*settings)}};
    HTTPRequester::DoGet(uri, &headers, std::move(completeCallback), std::move(failCallback), LARGE_TIMEOUT);
}

void WebAPIManager::SendLeaderboardAsync(std::optional<std::string> playerName,
                                         std::optional<std::string> socialPlatformUserId,
                                         SocialPlatform socialPlatform, GameMode gameMode, int stageNumber,
                                         int stars, int score, double time) {
    const LeaderboardSettings* settings = GetSettings();
    if (settings == nullptr)
        return;
    HTTPRequester::Headers headers{{"Authorization", GetAuthenticationHeaderValue(*settings)}};

    protocol::LeaderboardPost post;
    post.playerName = std::move(playerName);
    post.socialPlatformUserId = std::move(socialPlatformUserId);
    post.socialPlatformId = SocialPlatformExtension::GetId(socialPlatform);
    post.gameModeId = static_cast<int>(gameMode);
    post.stageNumber = stageNumber;
    post.stars = stars;
    post.score = score;
    post.time = time;
    try {
        // Build reads the post, so the other fields are filled in before this line; one changed
        // afterwards could leave the hash describing different values.
        post.hash = Encrypt::SHA1(protocol::HashText::Build(settings->hashTexts, post, DecimalSeparator()));
    } catch (const std::exception& error) {
        // Without a hash the post would only be refused; it is dropped here instead.
        engine::Debug::LogError(std::string("[WebAPIManager]: {SendLeaderboardAsync} ") + error.what());
        return;
    }

    // post is moved from here and must not be read afterwards.
    LeaderboardRequestBody body(std::move(post));
    // Nobody waits for the answer, but a service that never gives one must not keep a transfer and a
    // connection per finished stage for the rest of the run.
    HTTPRequester::DoPost(settings->baseUri + LEADERBOARD_ENDPOINT, body.ToJson(), &headers, LARGE_TIMEOUT);
}
