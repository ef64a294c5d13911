#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnwick {

// Sixteen bytes of a text per part, compared all at once: the scans over flow files look for
// bytes that occur every few characters, where a call per occurrence would cost more than the
// comparison. Bit i of a mask stands for byte i of the block.
template <std::size_t kParts>
class BasicByteBlock {
    static_assert(kParts >= 1 && kParts <= 4, "a mask holds sixty-four bytes");

public:
    static constexpr std::size_t kSize = 16 * kParts;

    // The block of the bytes at `at`.
    static BasicByteBlock whole(const char* at) { return BasicByteBlock(at); }

    // The block of the fewer bytes from `at` to `end`, followed by zero bytes.
    static BasicByteBlock padded(const char* at, const char* end) {
        alignas(16) char bytes[kSize] = {};
        std::memcpy(bytes, at, static_cast<std::size_t>(end - at));
        return BasicByteBlock(bytes);
    }

    std::uint64_t equal_to(char wanted) const {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(wanted);
        return combine([&](__m128i part) { return _mm_cmpeq_epi8(part, pattern); });
#else
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < kSize; ++i) {
            mask |= static_cast<std::uint64_t>(bytes_[i] == wanted) << i;
        }
        return mask;
#endif
    }

    std::uint64_t equal_to_either(char one, char other) const {
#if defined(__SSE2__)
        const auto differing = static_cast<unsigned char>(one ^ other);
        if ((differing & (differing - 1)) == 0) {
            // Bytes that differ in one bit only: one comparison with that bit set in both.
            const __m128i bit = _mm_set1_epi8(static_cast<char>(differing));
            const __m128i pattern = _mm_set1_epi8(static_cast<char>(one | other));
            return combine(
                [&](__m128i part) { return _mm_cmpeq_epi8(_mm_or_si128(part, bit), pattern); });
        }
        const __m128i first = _mm_set1_epi8(one);
        const __m128i second = _mm_set1_epi8(other);
        return combine([&](__m128i part) {
            return _mm_or_si128(_mm_cmpeq_epi8(part, first), _mm_cmpeq_epi8(part, second));
        });
#else
        return equal_to(one) | equal_to(other);
#endif
    }

    bool is_ascii() const {
#if defined(__SSE2__)
        __m128i all = parts_[0];
        for (std::size_t i = 1; i < kParts; ++i) {
            all = _mm_or_si128(all, parts_[i]);
        }
        return _mm_movemask_epi8(all) == 0;
#else
        return non_ascii() == 0;
#endif
    }

    // The bytes outside ASCII.
    std::uint64_t non_ascii() const {
#if defined(__SSE2__)
        return combine([](__m128i part) { return part; });
#else
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < kSize; ++i) {
            mask |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[i]) >= 0x80) << i;
        }
        return mask;
#endif
    }

private:
#if defined(__SSE2__)
    explicit BasicByteBlock(const char* from) {
        for (std::size_t i = 0; i < kParts; ++i) {
            parts_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
        }
    }

    // The high bits of what `compare` makes of each part.
    template <typename Compare>
    std::uint64_t combine(Compare compare) const {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < kParts; ++i) {
            const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(compare(parts_[i])));
            mask |= static_cast<std::uint64_t>(bits) << (16 * i);
        }
        return mask;
    }

    __m128i parts_[kParts];
#else
    explicit BasicByteBlock(const char* from) {
        std::memcpy(bytes_, from, kSize);
    }

    char bytes_[kSize];
#endif
};

// Sixty-four bytes, for long scans.
using ByteBlock = BasicByteBlock<4>;

// Calls `scan(start, block)` for the blocks of the text from `begin` to `end` in order, as long
// as it returns true; the last block may be padded.
template <typename Block = ByteBlock, typename Scan>
void scan_blocks(const char* begin, const char* end, Scan&& scan) {
    const auto size = static_cast<std::size_t>(end - begin);
    const char* const whole_end = begin + size / Block::kSize * Block::kSize;
    for (const char* block = begin; block != whole_end; block += Block::kSize) {
        if (!scan(block, Block::whole(block))) {
            return;
        }
    }
    if (whole_end != end) {
        scan(whole_end, Block::padded(whole_end, end));
    }
}

}  // namespace tarnwick
