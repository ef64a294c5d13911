#include "analysis/utf8.h"

#include <bit>
#include <cstdint>

#include "analysis/byte_block.h"

namespace tarnwick {
namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at `at` (which is not ASCII), or 0.
[[gnu::noinline]] std::size_t sequence_length(const unsigned char* bytes, std::size_t at,
                                              std::size_t size) {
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

// The scan, with blocks of the given kind.
template <typename Block>
std::optional<std::size_t> first_invalid(std::string_view text) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Plain ASCII, the bulk of flow files, passes a block at a time; within a block the scan
    // goes from one byte outside ASCII to the next, past the sequence that each one starts.
    std::optional<std::size_t> invalid;
    std::uint64_t unread = ~std::uint64_t{0};  // the bytes of a block that no sequence took
    scan_blocks<Block>(
        text.data(), text.data() + size, [&](const char* block, const Block& bytes_here) {
            std::uint64_t others = bytes_here.non_ascii() & unread;
            unread = ~std::uint64_t{0};
            while (others != 0) {
                const auto offset = static_cast<unsigned>(std::countr_zero(others));
                const auto* const lead = reinterpret_cast<const unsigned char*>(block) + offset;
                const std::uint64_t rest = others & (others - 1);
                // Two-byte sequences, such as German letters, first: a lead byte in range
                // whose next byte, outside ASCII and so in the text, continues it.
                if (((rest >> offset) & 2) != 0 &&
                    static_cast<unsigned char>(*lead - 0xC2) <= 0xDF - 0xC2 &&
                    (lead[1] & 0x40) == 0) {
                    others = rest & (rest - 1);
                    continue;
                }
                const auto at = static_cast<std::size_t>(lead - bytes);
                const std::size_t length = sequence_length(bytes, at, size);
                if (length == 0) {
                    invalid = at;
                    return false;
                }
                const std::size_t after = offset + length;
                if (after >= Block::kSize) {
                    // The sequence runs into the next block.
                    unread = ~std::uint64_t{0} << (after - Block::kSize);
                    break;
                }
                others &= ~std::uint64_t{0} << after;
            }
            return true;
        });
    return invalid;
}

#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
[[gnu::target("avx2"), gnu::flatten]] std::optional<std::size_t> first_invalid_wide(
    std::string_view text) {
    return first_invalid<WideByteBlock>(text);
}
#endif

}  // namespace

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
    if (wide_byte_blocks()) {
        return first_invalid_wide(text);
    }
#endif
    return first_invalid<ByteBlock>(text);
}

}  // namespace tarnwick
