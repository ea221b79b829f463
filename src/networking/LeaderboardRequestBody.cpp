#include "networking/LeaderboardRequestBody.h"

#include "protocol/JsonForms.h"

std::string LeaderboardRequestBody::ToJson() const {
    protocol::LeaderboardPost post;
    post.playerName = playerName;
    post.socialPlatformUserId = socialPlatformUserId;
    post.socialPlatformId = socialPlatformId;
    post.gameModeId = gameModeId;
    post.stageNumber = stageNumber;
    post.stars = stars;
    post.score = score;
    post.time = time;
    post.hash = hash;
    return protocol::JsonForms::WritePost(post);
}
