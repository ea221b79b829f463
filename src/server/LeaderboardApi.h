#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/LeaderboardStore.h"
#include "server/ServiceSettings.h"

namespace server {

struct ApiResponse {
    int status = 200;
    std::string body;
    // Set on 401, so clients know which scheme to use.
    bool askForCredentials = false;
};

// The endpoints, free of any HTTP library: each takes what the request carried and answers a status and
// a JSON body. Every refusal carries an "erros" list saying why.
class LeaderboardApi {
public:
    static constexpr int BOARD_SIZE = 100;
    static constexpr std::size_t MAX_BODY_BYTES = 16 * 1024;
    static constexpr std::size_t MAX_NAME_CHARACTERS = 64;
    static constexpr std::size_t MAX_USER_ID_BYTES = 128;

    LeaderboardApi(const ServiceSettings& settings, LeaderboardStore& store);

    ApiResponse Status(const std::string* authorization) const;
    ApiResponse GetBoard(const std::string* authorization, const std::string* gameModeId,
                         const std::string* stageNumber) const;
    // GetBoard's answer when it needs no wait: authorized, a valid query and the board at hand. Nothing
    // otherwise, and GetBoard gives the answer (refusals included).
    std::optional<ApiResponse> GetBoardAtHand(const std::string* authorization, const std::string* gameModeId,
                                              const std::string* stageNumber) const;
    ApiResponse Post(const std::string* authorization, std::string_view body) const;
    // Remote configuration is not secret; it is served without credentials.
    ApiResponse Config() const;

    static ApiResponse Error(int status, const std::string& message);
    // True when the header carries exactly the service's Basic credentials (compared in constant time).
    bool IsAuthorized(const std::string* authorization) const;

private:
    const ServiceSettings& settings;
    LeaderboardStore& store;
};

}  // namespace server
