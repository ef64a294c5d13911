#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tarnwick {

// Parses UTF-8 JSON text, keeping the members' order; throws Error when the text is not JSON or
// nested too deeply. The message names only the line and column, never a piece of the text.
nlohmann::ordered_json parse_json_text(const std::string& text);

// The form of every file storage writes: two spaces per level, ": " after a member's name, every
// character outside ASCII as a \uXXXX escape (a surrogate pair beyond the first 65,536 code
// points), no line break at the end. Throws Error when a text in it is not valid UTF-8.
std::string to_ascii_json_text(const nlohmann::ordered_json& value);

}  // namespace tarnwick
