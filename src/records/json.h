#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace tarnwick {

// The tenant layer keeps JSON member order as the tenant or the cache file wrote it.
using Json = nlohmann::ordered_json;

// A text that may hold no value (JSON null, or a member the record leaves without value).
using OptionalText = std::optional<std::string>;

// Arrays and objects nested deeper than this are refused: no real reply or file comes near it,
// and code that walks a value (copying, comparing, writing it out) recurses once per level.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Text that is not JSON. The message gives only where the text goes wrong ("Zeile 3, Spalte
// 25"), never a piece of it: the text can hold a secret.
class JsonSyntaxError : public Error {
public:
    using Error::Error;
};

// Parses JSON text with the depth limit above; throws JsonSyntaxError.
Json parse_json(std::string_view text);

}  // namespace tarnwick
