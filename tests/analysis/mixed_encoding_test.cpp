#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuzz/mixed_text_case.h"
#include "support/archive/archive_builder.h"
#include "usage_test_support.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;

const std::string kUmlautName =
    "Pr\xC3\xBC"
    "fung.groovy";  // Prüfung.groovy in UTF-8

// A name whose bytes are in a text is used, whatever bytes of other encodings surround it: a
// clean-up would otherwise delete a resource that the flow needs. Each text below once lost the
// name.
TEST(AnalysisMixedEncodings, ANameIsFoundWhateverBytesSurroundIt) {
    struct Case {
        const char* label;
        std::string path;  // of the entry holding the text
        std::string text;
    };
    const std::string script = "src/main/resources/Main.groovy";
    const std::string flow = "src/main/resources/flow/Main.iflw";
    const std::string mapping = "src/main/resources/mapping/Order.mmap";
    const Case cases[] = {
        {"UTF-8 with one Windows-1252 letter in a comment", script,
         "// Gr\xE4nze\nevaluate('" + kUmlautName + "')"},
        {"Windows-1252 text naming it in UTF-8", script,
         "// Gr\xF6\xDF"
         "e \x93zitiert\x94\nevaluate('" +
             kUmlautName + "')"},
        {"a UTF-16 mark over UTF-8 bytes with a stray byte", script,
         "\xFF\xFE// Gr\xC3\xB6\xC3\x9F"
         "e \x80\n" +
             kUmlautName},
        {"UTF-8 with a stray byte right before the name", script, "// ok\n\xE2" + kUmlautName},
        {"UTF-16 text put out of step by a stray byte", script,
         "\xFF\xFE" + latin1_as_utf16le("<a>") + "\x80" +
             latin1_as_utf16le("Pr\xFC"
                               "fung.groovy")},
        {"UTF-16LE after a mark that reads as the UTF-32LE one", script,
         std::string("\xFF\xFE\0\0", 4) + latin1_as_utf16le("Pr\xFC"
                                                            "fung.groovy")},
        {"a UTF-16 flow file without a mark that is also valid UTF-8", flow,
         latin1_as_utf16le("<?xml version='1.0'?><a>Helper.groovy</a>")},
        {"a mapping's reference in Windows-1252", mapping,
         "<l href='../script/Pr\xFC"
         "fung.groovy'/> Gr\xC3\xB6\xC3\x9F"
         "e"},
    };
    for (const Case& c : cases) {
        const bool in_flow = c.path == flow;
        const std::string archive =
            in_flow ? testkit::make_archive({{flow, c.text}})
                    : testkit::make_archive({{flow, "Main.groovy Order.mmap"}, {c.path, c.text}});
        const Names names = {"Main.groovy", "Order.mmap", kUmlautName, "Helper.groovy",
                             "Unused.groovy"};
        const ResourceUsage usage = analyze_checked(archive, names);
        const std::string& expected = in_flow ? std::string("Helper.groovy") : kUmlautName;
        EXPECT_TRUE(usage.used_resources.contains(expected)) << c.label;
        EXPECT_TRUE(usage.unused_resources.contains("Unused.groovy")) << c.label;
    }
}

// Seeded texts mixing fragments of UTF-8 and Windows-1252, stray bytes, marks and declarations,
// with the name in one of its byte forms; the fuzzing harness runs the same property far longer.
TEST(AnalysisMixedEncodings, GeneratedMixedTextsNeverHideTheName) {
    constexpr int kCases = 2000;
    std::mt19937 random(20240611);
    const auto choose = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    int failures = 0;
    for (int i = 0; i < kCases; ++i) {
        const mixed_text::Case c = mixed_text::make_case(choose);
        if (const auto failure = mixed_text::failure(c)) {
            if (++failures <= 5) {
                ADD_FAILURE() << "case " << i << ": " << *failure;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << kCases;
}

}  // namespace
}  // namespace tarnwick
