// Replays the fuzzing corpus through the same entry point as the fuzzer, so that every input
// it ever kept is checked in the normal test run without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/resource_usage.h"
#include "core/error.h"
#include "fuzz/analysis_fuzz_input.h"

namespace tarnwick {
namespace {

TEST(AnalysisFuzzCorpusReplay, EveryCorpusInputEndsInAResultOrAnError) {
    const std::filesystem::path corpus(TARNWICK_FUZZ_CORPUS_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        const AnalysisFuzzInput split = split_analysis_fuzz_input(input);
        try {
            analyze_resource_usage(split.archive, split.resource_names);
        } catch (const Error&) {
            // a clear failure is an accepted outcome
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace tarnwick
