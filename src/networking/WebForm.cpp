/*
 * Turns the collected fields into one form body. Encode joins them in order, and Escape rewrites
 * names and values byte by byte, so an '&' or '=' inside a value can't pass for a separator.
 */
#include "networking/WebForm.h"

namespace Com::BriskoGameStudio::Networking {

namespace {

void Escape(std::string& out, const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (char c : text) {
        // Where char is signed, bytes above 127 are negative and would index HEX out of bounds.
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // High digit first: byte 0xC3 becomes "%C3".
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
}

}  // namespace

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        Escape(out, name);
        out += '=';
        Escape(out, value);
    }
    return out;
}

}  // namespace Com::BriskoGameStudio::Networking
