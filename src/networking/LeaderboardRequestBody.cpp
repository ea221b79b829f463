/*
 * Writes the wrapped post as JSON through protocol::JsonForms, leaving it unchanged.
 */
#include "networking/LeaderboardRequestBody.h"

#include "protocol/JsonForms.h"

std::string LeaderboardRequestBody::ToJson() const {
    return protocol::JsonForms::WritePost(post);
}
