/*
 * Weaves a post's fields into fixed texts, hashes the result and checks received hashes against
 * it; it also draws random fixed texts and credentials. Compute and Matches both go through Build,
 * so the order of the fields and the way numbers are written are part of the agreement between the
 * two sides: changing either makes their hashes differ.
 */
#include "protocol/HashText.h"

#include "protocol/Digest.h"
#include "protocol/NumberText.h"

namespace protocol {

std::string HashText::Build(const FixedTexts& texts, const LeaderboardPost& post, char separator) {
    std::string text;
    text.reserve(256);
    text += texts[0];
    // A post without this id hashes the same as one with an empty id.
    text += post.socialPlatformUserId.value_or("");
    text += texts[1];
    text += std::to_string(post.socialPlatformId);
    text += texts[2];
    text += std::to_string(post.stars);
    text += texts[3];
    text += std::to_string(post.score);
    text += texts[4];
    text += NumberText::General15(post.time, separator);
    text += texts[5];
    text += std::to_string(post.gameModeId);
    text += texts[6];
    text += std::to_string(post.stageNumber);
    text += texts[7];
    return text;
}

std::string HashText::Compute(const FixedTexts& texts, const LeaderboardPost& post, char separator) {
    return Digest::Sha1Hex(Build(texts, post, separator));
}

bool HashText::Matches(const FixedTexts& texts, const LeaderboardPost& post) {
    // Both hashes are worked out before either result is used, so a match on the point does not
    // skip the comma.
    bool point = Digest::ConstantTimeEquals(Compute(texts, post, '.'), post.hash);
    bool comma = Digest::ConstantTimeEquals(Compute(texts, post, ','), post.hash);
    return point || comma;
}

namespace {

std::string RandomText(std::size_t length, std::string_view alphabet) {
    std::string bytes = Digest::RandomBytes(length);
    std::string out(length, '\0');
    // The cast keeps the index from going negative where char is signed. The draw is even only if
    // the alphabet's size divides 256.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = alphabet[static_cast<unsigned char>(bytes[i]) % alphabet.size()];
    return out;
}

}  // namespace

HashText::FixedTexts HashText::Generate() {
    // 64 symbols, so the modulo draw stays uniform.
    static constexpr std::string_view ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    FixedTexts texts;
    for (std::size_t i = 0; i < FIXED_TEXT_COUNT; ++i)
        texts[i] = RandomText(FIXED_TEXT_LENGTHS[i], ALPHABET);
    return texts;
}

std::string HashText::GenerateCredential() {
    // 16 symbols divide 256 evenly, and 40 of them carry 160 random bits.
    return RandomText(40, "0123456789abcdef");
}

bool HashText::IsCredential(std::string_view text) {
    if (text.size() != 40)
        return false;
    for (char c : text) {
        // Upper-case digits are refused too.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace protocol
