#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/byte_block.h"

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
    explicit ByteTrie(const std::vector<std::string_view>& strings);
    // The trie of the strings read backwards, each keeping its id.
    static ByteTrie reversed(const std::vector<std::string>& strings);

    std::size_t size() const { return nodes_.size(); }
    std::size_t string_count() const { return sorted_.size(); }
    State first_child(State state) const { return nodes_[state].first_child; }
    State end_of_children(State state) const {
        return nodes_[state].first_child + nodes_[state].child_count;
    }
    unsigned char byte_into(State state) const { return bytes_[state]; }
    State child(State state, unsigned char byte) const {
        // The children's bytes lie side by side, in order: up to sixteen of them are compared
        // at once, which spares the walk a mispredicted branch per child.
        const Node& node = nodes_[state];
        const unsigned char* const first = bytes_.data() + node.first_child;
        if (node.child_count <= kChildrenCompared) {
            const std::uint64_t hits =
                BasicByteBlock<1>::whole(reinterpret_cast<const char*>(first))
                    .equal_to(static_cast<char>(byte)) &
                ((std::uint64_t{1} << node.child_count) - 1);
            return hits != 0 ? node.first_child + static_cast<State>(std::countr_zero(hits))
                             : kNoState;
        }
        const unsigned char* const end = first + node.child_count;
        const unsigned char* const found = std::lower_bound(first, end, byte);
        return found != end && *found == byte ? node.first_child + static_cast<State>(found - first)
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
    static constexpr std::uint32_t kChildrenCompared = 16;

    struct Node {
        State first_child = 0;
        std::uint32_t child_count = 0;
        std::uint32_t first = 0;  // strings below: sorted_[first, last)
        std::uint32_t last = 0;
        StringId ends = kNoString;
    };

    std::vector<Node> nodes_;
    // Per state, the byte leading to it from its parent; then room for reading a whole block
    // of children from any state.
    std::vector<unsigned char> bytes_;
    std::vector<StringId> sorted_;
};

}  // namespace tarnwick
