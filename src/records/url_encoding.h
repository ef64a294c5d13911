#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// A value as it goes between the single quotes of a tenant URL key: each single quote doubled
// (the OData string literal rule), then every byte but ASCII letters, digits and "-._~"
// percent-encoded with uppercase hex digits. "it's ä" becomes "it%27%27s%20%C3%A4".
std::string key_literal(std::string_view value);

// Percent-encoding of every byte but ASCII letters, digits and "-._~" (form fields, for one).
std::string percent_encode(std::string_view value);

// Percent-encoding that keeps ASCII letters, digits and "-._~/" (no quote doubling); used for a
// resource's encoded name.
std::string percent_encode_path(std::string_view value);

}  // namespace tarnwick
