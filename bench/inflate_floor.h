#pragma once

#include <cstddef>
#include <string_view>

namespace tarnwick::bench {

// The floor that the analysis is measured against: every entry of the archive opened and
// inflated once with the same ZIP library, into one reused buffer. Returns the inflated bytes.
std::size_t inflate_every_entry(std::string_view archive);

}  // namespace tarnwick::bench
