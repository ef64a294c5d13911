#pragma once

#include <array>
#include <cstdint>

namespace tarnwick {

// How often each byte value occurs in the text of integration flows, per 100,000 bytes: counted
// over the flow files, schemas, mappings, scripts and property files of real published flows.
// Printable ASCII that was rarer there counts as 20, so that a byte that merely happened to be
// rare in that sample (a bracket, a dollar sign) is not taken for a rare one; other bytes as 1.
// Only a guide for choosing what to search for: any table gives the same search results.
extern const std::array<std::uint16_t, 256> kByteFrequency;

}  // namespace tarnwick
