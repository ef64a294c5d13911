#pragma once

#include <string>

namespace tarnwick {

// A record's id as the session's maps and the caches key it: the empty text when it has none.
template <typename Record>
std::string id_of(const Record& record) {
    return record.id.value_or(std::string());
}

}  // namespace tarnwick
