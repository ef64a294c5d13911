#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// What one input of the tenant-input fuzzer feeds: its first byte (modulo the number of kinds)
// chooses the reader, the rest is the text. For a reply text, a first line up to "\n" is the
// Content-Type it came with.
enum class TenantInputKind : std::uint8_t {
    package_list,
    artifact_list,
    resource_list,
    odata_error,
    xml_document,
    reply_text,
    cache_file,
    systems_file,
};
inline constexpr std::uint8_t kTenantInputKinds = 8;

struct TenantFuzzInput {
    TenantInputKind kind = TenantInputKind::package_list;
    std::string_view text;
};

inline TenantFuzzInput split_tenant_fuzz_input(std::string_view input) {
    if (input.empty()) {
        return {};
    }
    return {
        static_cast<TenantInputKind>(static_cast<std::uint8_t>(input.front()) % kTenantInputKinds),
        input.substr(1)};
}

}  // namespace tarnwick
