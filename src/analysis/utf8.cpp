#include "analysis/utf8.h"

#include <cstdint>
#include <cstring>

namespace tarnwick {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at `at` (which is not ASCII), or 0.
std::size_t sequence_length(const unsigned char* bytes, std::size_t at, std::size_t size) {
    const unsigned char lead = bytes[at];
    const std::size_t left = size - at;
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && is_continuation(bytes[at + 1]) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !is_continuation(bytes[at + 2])) {
            return 0;
        }
        const unsigned char second = bytes[at + 1];
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        return second >= low && second <= high ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !is_continuation(bytes[at + 2]) || !is_continuation(bytes[at + 3])) {
            return 0;
        }
        const unsigned char second = bytes[at + 1];
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return second >= low && second <= high ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        // Plain ASCII, the bulk of flow files, eight bytes at a time.
        while (at + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, sizeof word);
            if ((word & kHighBits) != 0) {
                break;
            }
            at += 8;
        }
        if (at >= size) {
            break;
        }
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequence_length(bytes, at, size);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace tarnwick
