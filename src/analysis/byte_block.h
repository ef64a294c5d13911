#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A build with TARNWICK_NO_WIDE_BYTE_BLOCKS defined keeps to the baseline blocks everywhere, to
// test or time them on any processor.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && \
    !defined(TARNWICK_NO_WIDE_BYTE_BLOCKS)
#include <immintrin.h>
#define TARNWICK_WIDE_BYTE_BLOCKS 1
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

#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
// Sixty-four bytes in two comparisons of thirty-two, on processors that have them: the program
// is built for the baseline instruction set, and a scan that uses these blocks is compiled for
// these processors (a function with the same target attribute that flattens the scan into
// itself) and chosen when wide_byte_blocks() says so.
class WideByteBlock {
public:
    static constexpr std::size_t kSize = 64;

    [[gnu::target("avx2")]] static WideByteBlock whole(const char* at) { return WideByteBlock(at); }

    [[gnu::target("avx2")]] static WideByteBlock padded(const char* at, const char* end) {
        alignas(32) char bytes[kSize] = {};
        std::memcpy(bytes, at, static_cast<std::size_t>(end - at));
        return WideByteBlock(bytes);
    }

    [[gnu::target("avx2")]] std::uint64_t equal_to(char wanted) const {
        const __m256i pattern = _mm256_set1_epi8(wanted);
        return join(_mm256_cmpeq_epi8(low_, pattern), _mm256_cmpeq_epi8(high_, pattern));
    }

    [[gnu::target("avx2")]] std::uint64_t equal_to_either(char one, char other) const {
        const __m256i first = _mm256_set1_epi8(one);
        const __m256i second = _mm256_set1_epi8(other);
        return join(
            _mm256_or_si256(_mm256_cmpeq_epi8(low_, first), _mm256_cmpeq_epi8(low_, second)),
            _mm256_or_si256(_mm256_cmpeq_epi8(high_, first), _mm256_cmpeq_epi8(high_, second)));
    }

    [[gnu::target("avx2")]] std::uint64_t non_ascii() const { return join(low_, high_); }

private:
    [[gnu::target("avx2")]] explicit WideByteBlock(const char* from)
        : low_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from))),
          high_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32))) {}

    [[gnu::target("avx2")]] static std::uint64_t join(__m256i low, __m256i high) {
        const auto low_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(low));
        const auto high_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(high));
        return low_bits | static_cast<std::uint64_t>(high_bits) << 32;
    }

    __m256i low_;
    __m256i high_;
};

// Whether the processor compares thirty-two bytes at once.
inline bool wide_byte_blocks() {
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported;
}
#endif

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
