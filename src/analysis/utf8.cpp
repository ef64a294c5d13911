#include "analysis/utf8.h"

#include <bit>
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

// The byte of `high` (the high bits of eight bytes as loaded) that comes first in memory.
std::size_t first_marked_byte(std::uint64_t high) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(high)
                                                               : std::countl_zero(high);
    return static_cast<std::size_t>(bit) / 8;
}

// The first byte at or after `at` that is not ASCII, or `size`. Plain ASCII, the bulk of flow
// files, is checked sixteen bytes at a time, and a mixed block goes straight to its first
// other byte.
std::size_t skip_ascii(const unsigned char* bytes, std::size_t at, std::size_t size) {
    while (at + 16 <= size) {
        std::uint64_t words[2];
        std::memcpy(words, bytes + at, sizeof words);
        if (((words[0] | words[1]) & kHighBits) != 0) {
            const std::uint64_t first = words[0] & kHighBits;
            return first != 0 ? at + first_marked_byte(first)
                              : at + 8 + first_marked_byte(words[1] & kHighBits);
        }
        at += 16;
    }
    while (at < size && bytes[at] < 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = skip_ascii(bytes, 0, size);
    while (at < size) {
        const std::size_t length = sequence_length(bytes, at, size);
        if (length == 0) {
            return at;
        }
        at = skip_ascii(bytes, at + length, size);
    }
    return std::nullopt;
}

}  // namespace tarnwick
