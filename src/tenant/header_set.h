#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/json.h"
#include "tenant/http_session.h"

namespace tarnwick {

// Header names to values in insertion order; names match without regard to case, and an
// entry without value stays in the set but is not sent.
class HeaderSet {
public:
    using Entries = std::vector<std::pair<std::string, OptionalText>>;

    HeaderSet() = default;
    explicit HeaderSet(Entries entries) : entries_(std::move(entries)) {}

    // Replaces the value of an entry of that name, or appends a new entry.
    void set(std::string_view name, OptionalText value);
    // Whether the set has an entry of that name (with or without value).
    bool contains(std::string_view name) const;
    // The entry's value; no value also when there is no such entry.
    OptionalText value(std::string_view name) const;

    const Entries& entries() const { return entries_; }
    // The entries that hold a value, as they go on the wire.
    HeaderList sendable() const;

private:
    Entries entries_;
};

}  // namespace tarnwick
