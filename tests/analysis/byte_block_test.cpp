#include "analysis/byte_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace tarnwick {
namespace {

// The masks that a scan takes from one block: bytes equal to '=', bytes equal to '<' or '>',
// bytes equal to a quote of either kind, bytes outside ASCII.
using Masks = std::array<std::uint64_t, 4>;

template <typename Block>
Masks masks_of(const Block& block) {
    return {block.equal_to('='), block.equal_to_either('<', '>'), block.equal_to_either('"', '\''),
            block.non_ascii()};
}

Masks plain_masks(const char* at, const char* end) {
    Masks masks{};
    for (std::size_t i = 0; at + i < end && i < 64; ++i) {
        const char c = at[i];
        const std::uint64_t bit = std::uint64_t{1} << i;
        masks[0] |= c == '=' ? bit : 0;
        masks[1] |= c == '<' || c == '>' ? bit : 0;
        masks[2] |= c == '"' || c == '\'' ? bit : 0;
        masks[3] |= static_cast<unsigned char>(c) >= 0x80 ? bit : 0;
    }
    return masks;
}

Masks baseline_masks(const char* at, const char* end) {
    return masks_of(end - at >= 64 ? ByteBlock::whole(at) : ByteBlock::padded(at, end));
}

#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
[[gnu::target("avx2"), gnu::flatten]] Masks wide_masks(const char* at, const char* end) {
    return masks_of(end - at >= 64 ? WideByteBlock::whole(at) : WideByteBlock::padded(at, end));
}
#endif

// Both kinds of blocks, whole and cut short, on the bytes that the scans look for and bytes
// that differ from them in a bit or two.
TEST(AnalysisByteBlocks, MarkTheBytesTheScansLookFor) {
    static constexpr std::array<unsigned char, 14> kBytes = {
        '=', '<', '>', '"', '\'', '?', '~', 'a', 0x00, 0x7F, 0x80, 0xBE, 0xC3, 0xFF};
    std::mt19937 random(20260216);
    for (int round = 0; round < 500; ++round) {
        std::vector<char> bytes(1 + random() % 64);
        for (char& byte : bytes) {
            byte = static_cast<char>(kBytes[random() % kBytes.size()]);
        }
        const char* const at = bytes.data();
        const char* const end = at + bytes.size();
        const Masks expected = plain_masks(at, end);
        ASSERT_EQ(baseline_masks(at, end), expected) << "round " << round;
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
        if (wide_byte_blocks()) {
            ASSERT_EQ(wide_masks(at, end), expected) << "round " << round;
        }
#endif
    }
}

}  // namespace
}  // namespace tarnwick
