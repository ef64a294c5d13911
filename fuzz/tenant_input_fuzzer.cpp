// libFuzzer target for what the tenant and the settings folder send in: JSON lists and
// entities, OData error replies, XML, reply texts in a declared charset, the listing cache and
// the systems file. Any bytes must end in a result or a tarnwick::Error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/tenant_input_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnwick::read_tenant_fuzz_input(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
