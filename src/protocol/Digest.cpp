/*
 * Provides SHA-1, Base64, a comparison without early exit and random bytes, with no state kept
 * between calls. Sha1Hex feeds the whole 64-byte blocks of its input to Sha1Block, then pads the
 * rest into one or two final blocks. Base64Decode accepts only what Base64Encode can produce, so
 * each byte string has a single text form.
 */
#include "protocol/Digest.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace protocol {

namespace {

constexpr std::size_t SHA1_BLOCK = 64;
constexpr std::size_t SHA1_DIGEST = 20;

// The bit count must be 1 to 31; with 0 the right shift would be by 32, which is undefined for
// this type.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Mixes one block of 64 readable bytes into the running state. The 16 words of the block are
// stretched to 80, one for each round, and the rounds change function and constant every 20. The
// sums rely on unsigned arithmetic wrapping at 32 bits.
void Sha1Block(std::array<std::uint32_t, 5>& state, const unsigned char* block) {
    std::uint32_t w[80];
    // Words are read with the high byte first on any machine: bytes 61 62 63 80 in hexadecimal
    // become 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    for (int i = 16; i < 80; ++i)
        w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f = 0;
        std::uint32_t k = 0;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        std::uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    // Added to the old state rather than stored over it, which chains each block to those before.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

// The order must agree with Base64Value, which computes the same positions backwards.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a Base64 letter, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Digest::Sha1Hex(std::string_view text) {
    std::array<std::uint32_t, 5> state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // For 150 bytes this is 128, leaving a tail of 22.
    std::size_t whole = text.size() - text.size() % SHA1_BLOCK;
    for (std::size_t at = 0; at < whole; at += SHA1_BLOCK)
        Sha1Block(state, bytes + at);
    // The tail, the 0x80 marker and the length in bits fill one or two last blocks.
    unsigned char last[2 * SHA1_BLOCK] = {};
    std::size_t tail = text.size() - whole;
    if (tail > 0)
        std::memcpy(last, bytes + whole, tail);
    last[tail] = 0x80;
    // A tail of 55 bytes still fits one block, 55 + 1 + 8 = 64; with 56 the length no longer fits
    // and a second block is used.
    std::size_t lastSize = tail + 1 + 8 <= SHA1_BLOCK ? SHA1_BLOCK : 2 * SHA1_BLOCK;
    std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
    // The length goes last, high byte first: for three bytes of text it is 24 bits, so only the
    // final byte is set, to 0x18.
    for (int i = 0; i < 8; ++i)
        last[lastSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < lastSize; at += SHA1_BLOCK)
        Sha1Block(state, last + at);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(2 * SHA1_DIGEST, '0');
    for (std::size_t i = 0; i < SHA1_DIGEST; ++i) {
        // Takes the high byte of each word first: i = 5 reads state[1] shifted right by 16, its
        // second byte.
        auto byte = static_cast<unsigned>(state[i / 4] >> (24 - 8 * (i % 4))) & 0xFFu;
        out[2 * i] = HEX[byte >> 4];
        out[2 * i + 1] = HEX[byte & 0x0F];
    }
    return out;
}

std::string Digest::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    // A group of n bytes gives n + 1 letters and fills up with "=". The single byte "M", 0x4D,
    // becomes 0x4D0000, whose first two six-bit values are 19 and 16, so the result is "TQ==".
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = (group << 8) | (i < n ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        for (std::size_t i = 0; i < 4; ++i)
            out += i <= n ? BASE64[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return out;
}

// Empty text decodes to an empty string, not to a failure. "TQ==" gives "M", while "TR==" is
// refused because its unused low bits are not zero.
std::optional<std::string> Digest::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(3 * (text.size() / 4));
    for (std::size_t at = 0; at < text.size(); at += 4) {
        bool lastGroup = at + 4 == text.size();
        // Padding counts only in the last group; an "=" anywhere else reaches Base64Value, gets -1
        // and fails the whole text.
        std::size_t padding = !lastGroup ? 0 : text[at + 3] != '=' ? 0 : text[at + 2] != '=' ? 1 : 2;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            int value = i < 4 - padding ? Base64Value(text[at + i]) : 0;
            if (value < 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Only the canonical form: the bits the padding leaves over are zero.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        for (std::size_t i = 0; i < 3 - padding; ++i)
            out += static_cast<char>((group >> (16 - 8 * i)) & 0xFF);
    }
    return out;
}

bool Digest::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Every byte is looked at, whatever the first difference; volatile keeps the compiler from ending early.
    volatile unsigned char difference = 0;
    // Differences are gathered with OR, so a later equal byte cannot clear an earlier mismatch.
    for (std::size_t i = 0; i < a.size(); ++i)
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string Digest::RandomBytes(std::size_t count) {
    // The system's own random source, at most 256 bytes a call.
    constexpr std::size_t MAX_CALL = 256;
    std::string bytes(count, '\0');
    // A request for 600 bytes makes calls of 256, 256 and 88; larger calls would fail. A count of
    // 0 makes none.
    for (std::size_t at = 0; at < count; at += MAX_CALL) {
        std::size_t n = std::min(MAX_CALL, count - at);
        if (getentropy(bytes.data() + at, n) != 0)
            throw std::runtime_error(std::string("no random bytes from the system: ") + std::strerror(errno));
    }
    return bytes;
}

}  // namespace protocol
