/*
 * These tests check find_invalid_utf8, which returns the offset of the first byte where a text
 * stops being well-formed UTF-8, or nullopt when the whole text is well-formed. Fixed cases name
 * each kind of ill-formed input and place it at offsets inside and across the function's
 * multi-byte steps. A second test compares the function, over thousands of generated texts, with
 * reference_first_invalid, a byte-by-byte reading of the standard's table.
 */
#include "analysis/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

// first_invalid is the expected offset of the lead byte of the first bad sequence, or nullopt for
// a well-formed text.
struct Utf8Case {
    const char* label;
    std::string text;
    std::optional<std::size_t> first_invalid;
};

TEST(AnalysisUtf8, FindsTheFirstIllFormedByte) {
    const std::string ascii_run(37, 'a');  // longer than one eight-byte step
    // Offsets point at the lead byte even when a later byte breaks the sequence. Two examples:
    // "valid then invalid" reports 2 after its two-byte sequence, and the block case reports 2 +
    // 20 = 22.
    const Utf8Case cases[] = {
        {"empty", "", std::nullopt},
        {"ascii", ascii_run, std::nullopt},
        {"two to four bytes", "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
         std::nullopt},
        {"byte order mark is a character", "\xEF\xBB\xBFx", std::nullopt},
        {"latin-1 after an ascii run", ascii_run + "\xE4", ascii_run.size()},
        {"lone continuation", "ab\x80", 2},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"surrogate", "x\xED\xA0\x80", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"F5 lead", "\xF5\x80\x80\x80", 0},
        {"sequence cut at the end", ascii_run + "\xE2\x82", ascii_run.size()},
        {"sequence cut by ascii", "\xE2\x82z", 0},
        {"valid then invalid", "\xC3\xA4\xFF", 2},
        // Inside a sixteen-byte block, in its first or its second half, with ASCII after it.
        {"latin-1 early in a block", std::string(5, 'a') + "\xE4" + ascii_run, 5},
        {"latin-1 late in a block", std::string(11, 'a') + "\xE4" + ascii_run, 11},
        {"invalid after a valid sequence in a block",
         "\xC3\xA4" + std::string(20, 'a') + "\xFF" + ascii_run, 22},
        {"valid sequences spread over blocks",
         ascii_run + "\xC3\xA4" + ascii_run + "\xE2\x82\xAC" + ascii_run, std::nullopt},
    };
    // Each mismatch prints its label, so one bad case does not hide the others.
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(find_invalid_utf8(c.text), c.first_invalid) << c.label;
    }
}

// The well-formed sequences byte by byte, as the Unicode standard's table lists them.
std::optional<std::size_t> reference_first_invalid(std::string_view text) {
    // Both bounds are inclusive.
    const auto in = [](unsigned char byte, unsigned low, unsigned high) {
        return byte >= low && byte <= high;
    };
    // at always stands on a lead byte, because it advances by whole sequence lengths.
    for (std::size_t at = 0; at < text.size();) {
        // Past the end it gives 0, which lies outside every continuation range 0x80–0xBF, so a
        // sequence cut at the end fails at its lead.
        const auto byte = [&](std::size_t i) {
            return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
        };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (in(lead, 0xC2, 0xDF)) {
            length = in(byte(1), 0x80, 0xBF) ? 2 : 0;
        } else if (in(lead, 0xE0, 0xEF)) {
            // After 0xE0, the second byte must be at least 0xA0 to exclude overlong forms. After
            // 0xED it may be at most 0x9F, which excludes surrogates.
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            length = in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        } else if (in(lead, 0xF0, 0xF4)) {
            // After 0xF0, the second byte must be at least 0x90 to exclude overlong forms. After
            // 0xF4 it may be at most 0x8F, which stops at U+10FFFF. Leads 0xF5 and above match no
            // branch.
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            length = in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF)
                         ? 4
                         : 0;
        }
        // The result is the lead's offset. For example, in "x\xED\xA0\x80" at is 1, and 0xA0
        // exceeds 0x9F, so 1 is returned.
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

// ASCII runs, well-formed sequences of every length and stray bytes in any order, so that
// sequences start, end and break off at every place in and across the sixty-four-byte blocks;
// each text is checked from a buffer of its exact size.
TEST(AnalysisUtf8, AgreesWithAPlainReadingOnRandomTexts) {
    // These well-formed pieces sit at both ends of the lead and second-byte ranges that the
    // reference checks, together with plain ASCII.
    static constexpr std::array<std::string_view, 14> kPieces = {"a",
                                                                 "plain ascii text",
                                                                 "\xC3\xA4",
                                                                 "\xC2\x80",
                                                                 "\xDF\xBF",
                                                                 "\xE2\x82\xAC",
                                                                 "\xE0\xA0\x80",
                                                                 "\xED\x9F\xBF",
                                                                 "\xF0\x90\x80\x80",
                                                                 "\xF4\x8F\xBF\xBF",
                                                                 "\xEF\xBB\xBF",
                                                                 "\xF0\x9F\x98\x80",
                                                                 "\x7F",
                                                                 "\x00"};
    static constexpr std::array<unsigned char, 12> kStrays = {0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xE0,
                                                              0xED, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
    // A fixed seed makes every round reproducible, so a failing round number can be rerun.
    std::mt19937 random(20260216);
    for (int round = 0; round < 4000; ++round) {
        std::string built;
        // Between 0 and 89 pieces are used, so some texts are empty.
        const std::size_t pieces = random() % 90;
        for (std::size_t i = 0; i < pieces; ++i) {
            built += kPieces[random() % kPieces.size()];
        }
        // Three texts in four get a stray byte or two; the others stay well-formed throughout.
        if (round % 4 != 0 && !built.empty()) {
            // One or two bytes are overwritten, possibly at the same position. This can split a
            // multi-byte piece or place a bad lead anywhere.
            const std::size_t strays = 1 + random() % 2;
            for (std::size_t i = 0; i < strays; ++i) {
                built[random() % built.size()] =
                    static_cast<char>(kStrays[random() % kStrays.size()]);
            }
        }
        // Unlike std::string, the vector keeps no extra byte after its data, so the view ends
        // exactly where the allocation's contents end.
        const std::vector<char> exact(built.begin(), built.end());
        const std::string_view text(exact.data(), exact.size());
        // ASSERT stops at the first disagreement, and the round number identifies it.
        ASSERT_EQ(find_invalid_utf8(text), reference_first_invalid(text)) << "round " << round;
    }
}

}  // namespace
}  // namespace tarnwick
