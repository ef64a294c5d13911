/*
 * Percent-encoding for tenant URLs. The three public functions differ only in whether single
 * quotes are doubled first and whether '/' passes through unchanged. All of them end in
 * encode_bytes.
 */
#include "records/url_encoding.h"

namespace tarnwick {
namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Each byte is encoded on its own, so a two-byte UTF-8 character becomes two %XX triples.
// Reserving three times the input length covers the case where every byte is encoded.
std::string encode_bytes(std::string_view value, bool keep_slash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        auto byte = static_cast<unsigned char>(ch);
        if (is_unreserved(byte) || (keep_slash && byte == '/')) {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string key_literal(std::string_view value) {
    std::string doubled;
    doubled.reserve(value.size());
    for (char ch : value) {
        doubled += ch;
        // Doubling happens before encoding, so each quote ends up as %27%27. Encoding first would
        // leave no quote to double.
        if (ch == '\'') {
            doubled += '\'';
        }
    }
    return encode_bytes(doubled, false);
}

std::string percent_encode(std::string_view value) {
    return encode_bytes(value, false);
}

std::string percent_encode_path(std::string_view value) {
    return encode_bytes(value, true);
}

}  // namespace tarnwick
