/*
 * Wraps OpenSSL's SHA-1, Base64 and constant-time comparison for text held in strings. The
 * functions share no state, but Base64Decode calls Base64Encode to check its own result. Failure
 * shows in two ways: Sha1Hex throws when OpenSSL fails, while Base64Decode returns nothing for
 * text it refuses.
 */
#include "protocol/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace protocol {

std::string Digest::Sha1Hex(std::string_view text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1 ||
        length != SHA_DIGEST_LENGTH)
        throw std::runtime_error("SHA-1 digest failed");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(2 * SHA_DIGEST_LENGTH, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a becomes "3", then "a".
        out[2 * i] = HEX[digest[i] >> 4];
        out[2 * i + 1] = HEX[digest[i] & 0x0f];
    }
    return out;
}

std::string Digest::Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> Digest::Base64Decode(std::string_view text) {
    if (text.empty())
        return std::string{};
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes; drop them.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    // For "QQ==" written is 3 and padding 2, which leaves the single byte "A".
    out.resize(static_cast<std::size_t>(written) - padding);
    // Only the canonical form round-trips; anything else (stray bits, inner "=") is refused.
    if (Base64Encode(out) != text)
        return std::nullopt;
    return out;
}

bool Digest::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Two empty views match without handing their possibly null pointers to CRYPTO_memcmp.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace protocol
