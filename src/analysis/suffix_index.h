#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/byte_trie.h"

namespace tarnwick {

// Answers, for a reference text R, which names N satisfy "N ends with R" or "R ends with N",
// in time proportional to |R| plus the number of names reported (a trie of reversed names).
class SuffixIndex {
public:
    using NameId = std::uint32_t;

    // `names` must be distinct, a name's id being its position; `reversed_names` is the names
    // read backwards (ByteTrie::reversed). Both are kept alive by the caller.
    SuffixIndex(const std::vector<std::string>& names, const ByteTrie& reversed_names);

    // Starts a new round: names reported in earlier calls of the round are not reported again,
    // which keeps many references of one text to the cost of the text.
    void start_round();
    // Appends to `related` every name not yet reported this round that ends with `reference`
    // or with which `reference` ends.
    void collect_related(std::string_view reference, std::vector<NameId>& related);

private:
    void report_name(NameId id, std::vector<NameId>& related);

    const std::vector<std::string>& names_;
    const ByteTrie& reversed_;
    std::vector<std::uint32_t> covered_round_;   // per state: round whose report took its subtree
    std::vector<std::uint32_t> reported_round_;  // per name
    std::uint32_t round_ = 0;
};

}  // namespace tarnwick
