/*
 * Finds which names occur in a text by trying the rare-byte search first. When that search is
 * absent or gives up, it falls back to an every-byte matcher that is built once, on first need.
 */
#include "analysis/name_search.h"

namespace tarnwick {

NameSearch::NameSearch(const std::vector<std::string>& names, const ByteTrie& reversed_names)
    : names_(names), rare_bytes_(RareByteSearch::for_names(names, reversed_names)) {}

void NameSearch::find_occurring(std::string_view text, std::vector<NameId>& found) {
    if (rare_bytes_) {
        const std::size_t before = found.size();
        if (rare_bytes_->find_occurring(text, found)) {
            return;
        }
        // Drops the partial ids the abandoned search appended, so the full search below does not
        // report any name twice.
        found.resize(before);
    }
    if (!every_byte_) {
        every_byte_ = std::make_unique<NameMatcher>(names_);
    }
    every_byte_->find_occurring(text, found);
}

}  // namespace tarnwick
