// libFuzzer target for the property that a resource name is never called unused, whatever
// bytes of other encodings surround it: the input's bytes are the generator's choices, so the
// fuzzer explores texts far beyond the seeded test's. A violation aborts with the case.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/mixed_text_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t next = 0;
    // One byte per choice (none has more than 256 options); zero once the input runs out.
    const auto choose = [&](std::size_t n) -> std::size_t {
        return next < size ? data[next++] % n : 0;
    };
    const tarnwick::mixed_text::Case c = tarnwick::mixed_text::make_case(choose);
    if (const auto failure = tarnwick::mixed_text::failure(c)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
