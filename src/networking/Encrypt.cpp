/*
 * Hands the hashing to protocol::Digest and rethrows its standard exceptions as
 * std::runtime_error, so callers need only one type.
 */
#include "networking/Encrypt.h"

#include <stdexcept>

#include "protocol/Digest.h"

std::string Encrypt::SHA1(const std::string& text) {
    try {
        return protocol::Digest::Sha1Hex(text);
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    }
}
