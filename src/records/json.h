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

// No list in a reply or file comes near this many entries (a tenant's package list holds
// hundreds); a longer one is refused before it is parsed, since every entry costs a record.
inline constexpr std::size_t kMaxJsonListLength = 100'000;
// All values of one text together: this bounds the memory that parsing takes, about a hundred
// bytes per value, whatever the text's size.
inline constexpr std::size_t kMaxJsonValues = 4'000'000;

// JSON text beyond the limits above.
class JsonLimitError : public Error {
public:
    using Error::Error;
};

// Text that is not JSON. The message gives only where the text goes wrong ("Zeile 3, Spalte
// 25"), never a piece of it: the text can hold a secret.
class JsonSyntaxError : public Error {
public:
    using Error::Error;
};

// Parses JSON text with the limits above; throws JsonSyntaxError, or JsonLimitError for text
// beyond the list and value limits.
Json parse_json(std::string_view text);

}  // namespace tarnwick
