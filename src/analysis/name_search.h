#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/name_matcher.h"
#include "analysis/rare_byte_search.h"

namespace tarnwick {

// Finds which of a fixed set of names occur in a text: by the names' rare bytes where they
// have some, otherwise, and for a text too dense in near-matches for that, with an automaton
// that reads every byte (built on first need). Both give the same result.
class NameSearch {
public:
    using NameId = NameMatcher::NameId;

    // `names` must be distinct; a name's id is its position. `reversed_names` is the names read
    // backwards (ByteTrie::reversed). Both must outlive the search.
    NameSearch(const std::vector<std::string>& names, const ByteTrie& reversed_names);

    // Appends to `found` the id of every name that occurs in `text`, each once, in no particular
    // order. Not safe to call from several threads at once.
    void find_occurring(std::string_view text, std::vector<NameId>& found);

private:
    const std::vector<std::string>& names_;
    std::optional<RareByteSearch> rare_bytes_;
    std::unique_ptr<NameMatcher> every_byte_;
};

}  // namespace tarnwick
