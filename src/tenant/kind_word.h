#pragma once

#include <string>

namespace tarnwick {

// An artifact kind word ("Integration", "MessageMapping", ...) as it goes into an entity set
// name; throws tarnwick::Error unless it is ASCII letters only, so it cannot alter a URL.
const std::string& checked_kind_word(const std::string& kind);

}  // namespace tarnwick
