#include "analysis/byte_trie.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tarnwick {

// Level by level: the strings below a state are one run of the sorted list, and its children
// are the parts of that run that share the next byte. A string that ends at the state sorts
// before the longer ones of its run.
ByteTrie::ByteTrie(const std::vector<std::string>& strings)
    : ByteTrie(std::vector<std::string_view>(strings.begin(), strings.end())) {}

ByteTrie::ByteTrie(const std::vector<std::string_view>& strings) : sorted_(strings.size()) {
    // Sorting views next to their ids keeps the strings' bytes one step away while sorting and
    // while walking the levels below.
    std::vector<std::pair<std::string_view, StringId>> order;
    order.reserve(strings.size());
    for (StringId id = 0; id < strings.size(); ++id) {
        order.emplace_back(strings[id], id);
    }
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted_[i] = order[i].second;
    }

    // One state per distinct prefix, counted in sorted order: growing the vectors step by step
    // would copy them, and touch fresh memory, several times over.
    std::size_t states = 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view string = order[i].first;
        std::size_t shared = 0;
        if (i > 0) {
            const std::string_view previous = order[i - 1].first;
            shared = static_cast<std::size_t>(
                std::mismatch(string.begin(), string.end(), previous.begin(), previous.end())
                    .first -
                string.begin());
        }
        states += string.size() - shared;
    }
    nodes_.reserve(states);
    bytes_.reserve(states + kChildrenCompared);
    std::vector<std::uint32_t> depth;
    depth.reserve(states);

    Node root;
    root.last = static_cast<std::uint32_t>(sorted_.size());
    nodes_.push_back(root);
    bytes_.push_back(0);
    depth.push_back(0);
    for (State state = 0; state < nodes_.size(); ++state) {
        std::uint32_t first = nodes_[state].first;
        const std::uint32_t last = nodes_[state].last;
        const std::uint32_t level = depth[state];
        if (first < last && order[first].first.size() == level) {
            nodes_[state].ends = sorted_[first];
            ++first;
        }
        nodes_[state].first_child = static_cast<State>(nodes_.size());
        while (first < last) {
            const auto byte_at = [&](std::uint32_t position) {
                return static_cast<unsigned char>(order[position].first[level]);
            };
            const unsigned char byte = byte_at(first);
            std::uint32_t end = first + 1;
            while (end < last && byte_at(end) == byte) {
                ++end;
            }
            Node node;
            node.first = first;
            node.last = end;
            nodes_.push_back(node);
            bytes_.push_back(byte);
            depth.push_back(level + 1);
            ++nodes_[state].child_count;
            first = end;
        }
    }
    bytes_.resize(bytes_.size() + kChildrenCompared);
}

ByteTrie ByteTrie::reversed(const std::vector<std::string>& strings) {
    // All of them read backwards in one buffer, which the trie needs only while it is built.
    std::size_t total = 0;
    for (const std::string& string : strings) {
        total += string.size();
    }
    std::string buffer;
    buffer.reserve(total);
    for (const std::string& string : strings) {
        buffer.append(string.rbegin(), string.rend());
    }
    std::vector<std::string_view> backwards;
    backwards.reserve(strings.size());
    std::size_t at = 0;
    for (const std::string& string : strings) {
        backwards.push_back(std::string_view(buffer).substr(at, string.size()));
        at += string.size();
    }
    return ByteTrie(backwards);
}

}  // namespace tarnwick
