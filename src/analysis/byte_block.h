#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnwick {

// Sixty-four bytes of a text, compared all at once: the scans over flow files look for bytes
// that occur every few characters, where a call per occurrence would cost more than the
// comparison. Bit i of a mask stands for byte i of the block.
class ByteBlock {
public:
    static constexpr std::size_t kSize = 64;

    // The block of the sixty-four bytes at `at`.
    static ByteBlock whole(const char* at) { return ByteBlock(at); }

    // The block of the fewer than sixty-four bytes from `at` to `end`, followed by zero bytes.
    static ByteBlock padded(const char* at, const char* end) {
        alignas(16) char bytes[kSize] = {};
        std::memcpy(bytes, at, static_cast<std::size_t>(end - at));
        return ByteBlock(bytes);
    }

    std::uint64_t equal_to(char wanted) const {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(wanted);
        return combine(_mm_cmpeq_epi8(parts_[0], pattern), _mm_cmpeq_epi8(parts_[1], pattern),
                       _mm_cmpeq_epi8(parts_[2], pattern), _mm_cmpeq_epi8(parts_[3], pattern));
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
        const __m128i first = _mm_set1_epi8(one);
        const __m128i second = _mm_set1_epi8(other);
        const auto either = [&](__m128i part) {
            return _mm_or_si128(_mm_cmpeq_epi8(part, first), _mm_cmpeq_epi8(part, second));
        };
        return combine(either(parts_[0]), either(parts_[1]), either(parts_[2]), either(parts_[3]));
#else
        return equal_to(one) | equal_to(other);
#endif
    }

    bool is_ascii() const {
#if defined(__SSE2__)
        const __m128i all =
            _mm_or_si128(_mm_or_si128(parts_[0], parts_[1]), _mm_or_si128(parts_[2], parts_[3]));
        return _mm_movemask_epi8(all) == 0;
#else
        return non_ascii() == 0;
#endif
    }

    // The bytes outside ASCII.
    std::uint64_t non_ascii() const {
#if defined(__SSE2__)
        return combine(parts_[0], parts_[1], parts_[2], parts_[3]);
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
    explicit ByteBlock(const char* from) {
        for (std::size_t i = 0; i < 4; ++i) {
            parts_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
        }
    }

    // The high bits of the sixty-four bytes.
    static std::uint64_t combine(__m128i a, __m128i b, __m128i c, __m128i d) {
        const auto bits = [](__m128i part) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(part)));
        };
        return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
    }

    __m128i parts_[4];
#else
    explicit ByteBlock(const char* from) {
        std::memcpy(bytes_, from, kSize);
    }

    char bytes_[kSize];
#endif
};

// Calls `scan(start, block)` for the blocks of the text from `begin` to `end` in order, as long
// as it returns true; the last block may be padded.
template <typename Scan>
void scan_blocks(const char* begin, const char* end, Scan&& scan) {
    const auto size = static_cast<std::size_t>(end - begin);
    const char* const whole_end = begin + size / ByteBlock::kSize * ByteBlock::kSize;
    for (const char* block = begin; block != whole_end; block += ByteBlock::kSize) {
        if (!scan(block, ByteBlock::whole(block))) {
            return;
        }
    }
    if (whole_end != end) {
        scan(whole_end, ByteBlock::padded(whole_end, end));
    }
}

}  // namespace tarnwick
