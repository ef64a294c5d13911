#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// A trie of distinct byte strings, numbered breadth-first from the root (state 0). A state's
// children have consecutive numbers in byte order, and the strings below a state form one run
// of the strings in byte order.
class ByteTrie {
public:
    using State = std::uint32_t;
    using StringId = std::uint32_t;  // position in the constructor's vector
    static constexpr State kNoState = UINT32_MAX;
    static constexpr StringId kNoString = UINT32_MAX;

    explicit ByteTrie(const std::vector<std::string>& strings);
    // The trie of the strings read backwards, each keeping its id.
    static ByteTrie reversed(const std::vector<std::string>& strings);

    std::size_t size() const { return nodes_.size(); }
    std::size_t string_count() const { return sorted_.size(); }
    State first_child(State state) const { return nodes_[state].first_child; }
    State end_of_children(State state) const {
        return nodes_[state].first_child + nodes_[state].child_count;
    }
    unsigned char byte_into(State state) const { return nodes_[state].byte; }
    State child(State state, unsigned char byte) const {
        // Children are in byte order; most states have only a few.
        const Node* const first = nodes_.data() + nodes_[state].first_child;
        const Node* const end = first + nodes_[state].child_count;
        const Node* found = first;
        if (nodes_[state].child_count > kLinearSearchLimit) {
            found = std::lower_bound(
                first, end, byte, [](const Node& node, unsigned char b) { return node.byte < b; });
        } else {
            while (found != end && found->byte < byte) {
                ++found;
            }
        }
        return found != end && found->byte == byte ? static_cast<State>(found - nodes_.data())
                                                   : kNoState;
    }
    // The string spelled by the path to this state, if it is one of the strings.
    StringId string_ending_at(State state) const { return nodes_[state].ends; }
    // Every string that starts with the path to this state, itself included.
    std::span<const StringId> strings_below(State state) const {
        return std::span(sorted_).subspan(nodes_[state].first,
                                          nodes_[state].last - nodes_[state].first);
    }

private:
    static constexpr std::uint32_t kLinearSearchLimit = 8;

    struct Node {
        State first_child = 0;
        std::uint32_t child_count = 0;
        std::uint32_t first = 0;  // strings below: sorted_[first, last)
        std::uint32_t last = 0;
        StringId ends = kNoString;
        unsigned char byte = 0;  // the byte leading here from the parent
    };

    std::vector<Node> nodes_;
    std::vector<StringId> sorted_;
};

}  // namespace tarnwick
