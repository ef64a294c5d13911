#include "analysis/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnwick {
namespace {

struct Utf8Case {
    const char* label;
    std::string text;
    std::optional<std::size_t> first_invalid;
};

TEST(AnalysisUtf8, FindsTheFirstIllFormedByte) {
    const std::string ascii_run(37, 'a');  // longer than one eight-byte step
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
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(find_invalid_utf8(c.text), c.first_invalid) << c.label;
    }
}

}  // namespace
}  // namespace tarnwick
