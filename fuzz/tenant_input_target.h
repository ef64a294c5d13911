#pragma once

#include <string_view>

namespace tarnwick {

// Reads one tenant-input fuzzing input (tenant_input_fuzz_input.h) the way the program reads
// such text: a reply's JSON into records, an OData error reply, an XML document, a reply body
// in its declared charset, a listing cache file or a systems file in a throw-away settings
// folder. Any bytes must end in a result or a tarnwick::Error, never a crash, a hang or another
// exception. Shared by the fuzzer and the replay of its corpus.
void read_tenant_fuzz_input(std::string_view input);

}  // namespace tarnwick
