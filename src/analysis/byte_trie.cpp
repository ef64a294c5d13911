#include "analysis/byte_trie.h"

#include <algorithm>

namespace tarnwick {

// Level by level: the strings below a state are one run of the sorted list, and its children
// are the parts of that run that share the next byte. A string that ends at the state sorts
// before the longer ones of its run.
ByteTrie::ByteTrie(const std::vector<std::string>& strings) : sorted_(strings.size()) {
    for (StringId id = 0; id < strings.size(); ++id) {
        sorted_[id] = id;
    }
    std::sort(sorted_.begin(), sorted_.end(),
              [&strings](StringId a, StringId b) { return strings[a] < strings[b]; });

    Node root;
    root.last = static_cast<std::uint32_t>(sorted_.size());
    nodes_.push_back(root);
    std::vector<std::uint32_t> depth = {0};
    for (State state = 0; state < nodes_.size(); ++state) {
        std::uint32_t first = nodes_[state].first;
        const std::uint32_t last = nodes_[state].last;
        const std::uint32_t level = depth[state];
        if (first < last && strings[sorted_[first]].size() == level) {
            nodes_[state].ends = sorted_[first];
            ++first;
        }
        nodes_[state].first_child = static_cast<State>(nodes_.size());
        while (first < last) {
            const auto byte_at = [&](std::uint32_t position) {
                return static_cast<unsigned char>(strings[sorted_[position]][level]);
            };
            const unsigned char byte = byte_at(first);
            std::uint32_t end = first + 1;
            while (end < last && byte_at(end) == byte) {
                ++end;
            }
            Node node;
            node.first = first;
            node.last = end;
            node.byte = byte;
            nodes_.push_back(node);
            depth.push_back(level + 1);
            ++nodes_[state].child_count;
            first = end;
        }
    }
}

}  // namespace tarnwick
