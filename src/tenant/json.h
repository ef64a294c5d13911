#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tarnwick {

// The tenant layer keeps JSON member order as the tenant or the cache file wrote it.
using Json = nlohmann::ordered_json;

// A text that may hold no value (JSON null, or a member the record leaves without value).
using OptionalText = std::optional<std::string>;

}  // namespace tarnwick
