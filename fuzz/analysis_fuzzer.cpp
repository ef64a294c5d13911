// libFuzzer target for the whole analysis: any bytes must end in a result or a tarnwick::Error,
// never in a crash, a hang or another exception.
#include <cstddef>
#include <cstdint>

#include "analysis/resource_usage.h"
#include "core/error.h"
#include "fuzz/analysis_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const tarnwick::AnalysisFuzzInput split = tarnwick::split_analysis_fuzz_input(input);
    try {
        tarnwick::analyze_resource_usage(split.archive, split.resource_names);
    } catch (const tarnwick::Error&) {
        // a clear failure is an accepted outcome
    }
    return 0;
}
