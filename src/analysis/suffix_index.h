#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Answers, for a reference text R, which names N satisfy "N ends with R" or "R ends with N",
// in time proportional to |R| plus the number of names reported (a trie of reversed names).
class SuffixIndex {
public:
    using NameId = std::uint32_t;

    // `names` must be distinct; a name's id is its position in this vector.
    explicit SuffixIndex(const std::vector<std::string>& names);

    // Starts a new round: names reported in earlier calls of the round are not reported again,
    // which keeps many references of one text to the cost of the text.
    void start_round();
    // Appends to `related` every name not yet reported this round that ends with `reference`
    // or with which `reference` ends.
    void collect_related(std::string_view reference, std::vector<NameId>& related);

private:
    struct Node {
        std::vector<std::pair<unsigned char, std::uint32_t>> children;  // sorted by byte
        std::uint32_t first = 0;  // names below this node: sorted_[first, last)
        std::uint32_t last = 0;
        bool ends_name = false;  // the reversed path spells a whole name: sorted_[first]
    };

    std::uint32_t child(std::uint32_t node, unsigned char byte) const;
    void report_name(NameId id, std::vector<NameId>& related);

    std::vector<Node> nodes_;
    std::vector<NameId> sorted_;                 // names in the order of their reversed text
    std::vector<std::uint32_t> covered_round_;   // per node: round whose report took its subtree
    std::vector<std::uint32_t> reported_round_;  // per name
    std::uint32_t round_ = 0;
};

}  // namespace tarnwick
