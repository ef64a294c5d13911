// Replays the tenant-input fuzzing corpus through the same entry point as the fuzzer, so that
// every input it ever kept is checked in the normal test run without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/tenant_input_target.h"

namespace tarnwick {
namespace {

TEST(TenantInputFuzzCorpusReplay, EveryCorpusInputEndsInAResultOrAnError) {
    const std::filesystem::path corpus(TARNWICK_TENANT_FUZZ_CORPUS_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        read_tenant_fuzz_input(bytes.str());
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace tarnwick
