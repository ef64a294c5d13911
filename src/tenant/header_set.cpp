/*
 * Keeps headers as a vector of name and optional-value pairs, searched in order with case-blind
 * name matching. set overwrites the first match in place, and sendable leaves out entries that
 * have no value.
 */
#include "tenant/header_set.h"

#include <algorithm>

#include "tenant/ascii_text.h"

namespace tarnwick {

void HeaderSet::set(std::string_view name, OptionalText value) {
    for (auto& [key, current] : entries_) {
        if (equal_ignoring_ascii_case(key, name)) {
            // The entry keeps its place and its first spelling of the name; only the value
            // changes, and an empty optional keeps the entry but stops it from being sent.
            current = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

bool HeaderSet::contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [name](const auto& entry) {
        return equal_ignoring_ascii_case(entry.first, name);
    });
}

OptionalText HeaderSet::value(std::string_view name) const {
    for (const auto& [key, current] : entries_) {
        if (equal_ignoring_ascii_case(key, name)) {
            return current;
        }
    }
    return std::nullopt;
}

HeaderList HeaderSet::sendable() const {
    HeaderList headers;
    for (const auto& [key, current] : entries_) {
        if (current) {
            headers.emplace_back(key, *current);
        }
    }
    return headers;
}

}  // namespace tarnwick
