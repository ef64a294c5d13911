#include "analysis/name_matcher.h"

#include <algorithm>
#include <deque>

namespace tarnwick {
namespace {

// Complete transition rows cost class_count entries each; beyond this budget the deeper
// (rarely visited) states fall back to child lists and failure links.
constexpr std::size_t kDenseEntryBudget = std::size_t{1} << 21;

}  // namespace

NameMatcher::NameMatcher(const std::vector<std::string>& names) {
    build_trie(names);
    link_failures();
    build_dense_rows();
    seen_mark_.assign(nodes_.size(), 0);
}

void NameMatcher::build_trie(const std::vector<std::string>& names) {
    // Trie first in insertion order, then renumbered breadth-first.
    struct BuildNode {
        std::vector<std::pair<unsigned char, std::uint32_t>> children;
        NameId name = kNoName;
    };
    std::vector<BuildNode> trie(1);
    std::array<bool, 256> byte_used{};
    for (NameId id = 0; id < names.size(); ++id) {
        std::uint32_t at = 0;
        for (const char c : names[id]) {
            const auto byte = static_cast<unsigned char>(c);
            byte_used[byte] = true;
            auto& children = trie[at].children;
            auto it = std::find_if(children.begin(), children.end(),
                                   [byte](const auto& edge) { return edge.first == byte; });
            if (it == children.end()) {
                children.emplace_back(byte, static_cast<std::uint32_t>(trie.size()));
                at = static_cast<std::uint32_t>(trie.size());
                trie.emplace_back();
            } else {
                at = it->second;
            }
        }
        trie[at].name = id;
    }

    // Bytes that occur in no name all behave alike and share class 0.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte_used[static_cast<std::size_t>(byte)]) {
            byte_class_[static_cast<std::size_t>(byte)] =
                static_cast<std::uint16_t>(class_count_++);
        }
    }

    nodes_.reserve(trie.size());
    std::vector<State> renumbered(trie.size(), kNoState);
    std::deque<std::uint32_t> queue{0};
    renumbered[0] = 0;
    nodes_.emplace_back();
    while (!queue.empty()) {
        const std::uint32_t old_index = queue.front();
        queue.pop_front();
        BuildNode& source = trie[old_index];
        std::sort(source.children.begin(), source.children.end());
        const State state = renumbered[old_index];
        nodes_[state].name = source.name;
        for (const auto& [byte, old_child] : source.children) {
            renumbered[old_child] = static_cast<State>(nodes_.size());
            nodes_.emplace_back();
            nodes_[state].children.emplace_back(byte, renumbered[old_child]);
            queue.push_back(old_child);
        }
    }
    if (nodes_[0].name != kNoName) {
        has_empty_name_ = true;
        empty_name_ = nodes_[0].name;
        nodes_[0].name = kNoName;  // reported once per text instead of at every byte
    }
}

NameMatcher::State NameMatcher::child(State state, unsigned char byte) const {
    const auto& children = nodes_[state].children;
    const auto it =
        std::lower_bound(children.begin(), children.end(), byte,
                         [](const auto& edge, unsigned char b) { return edge.first < b; });
    return it != children.end() && it->first == byte ? it->second : kNoState;
}

NameMatcher::State NameMatcher::step_sparse(State state, unsigned char byte) const {
    while (true) {
        const State next = child(state, byte);
        if (next != kNoState) {
            return next;
        }
        if (state == 0) {
            return 0;
        }
        state = nodes_[state].fail;
    }
}

void NameMatcher::link_failures() {
    // Breadth-first numbering means every fail target is already linked when it is needed.
    for (State state = 0; state < nodes_.size(); ++state) {
        for (const auto& [byte, next] : nodes_[state].children) {
            Node& target = nodes_[next];
            target.fail = state == 0 ? 0 : step_sparse(nodes_[state].fail, byte);
            const Node& fallback = nodes_[target.fail];
            target.output_link = fallback.name != kNoName ? target.fail : fallback.output_link;
        }
        Node& node = nodes_[state];
        node.reports = node.name != kNoName || node.output_link != kNoState;
    }
}

void NameMatcher::build_dense_rows() {
    dense_states_ = static_cast<State>(
        std::min(nodes_.size(), std::max<std::size_t>(1, kDenseEntryBudget / class_count_)));
    dense_.assign(static_cast<std::size_t>(dense_states_) * class_count_, 0);
    std::array<unsigned char, 256> representative{};
    for (int byte = 255; byte >= 0; --byte) {
        representative[byte_class_[static_cast<std::size_t>(byte)]] =
            static_cast<unsigned char>(byte);
    }
    for (State state = 0; state < dense_states_; ++state) {
        for (std::size_t cls = 0; cls < class_count_; ++cls) {
            const State next = cls == 0 ? 0 : step_sparse(state, representative[cls]);
            dense_[state * class_count_ + cls] = next | (nodes_[next].reports ? kReportsFlag : 0);
        }
    }
}

void NameMatcher::report(State state, std::vector<NameId>& found) {
    State at = nodes_[state].name != kNoName ? state : nodes_[state].output_link;
    // Everything further along an output chain was reported together with its first mark.
    while (at != kNoState && seen_mark_[at] != current_mark_) {
        seen_mark_[at] = current_mark_;
        found.push_back(nodes_[at].name);
        at = nodes_[at].output_link;
    }
}

void NameMatcher::find_occurring(std::string_view text, std::vector<NameId>& found) {
    if (has_empty_name_) {
        found.push_back(empty_name_);
    }
    if (nodes_.size() == 1) {
        return;
    }
    if (++current_mark_ == 0) {
        std::fill(seen_mark_.begin(), seen_mark_.end(), 0);
        current_mark_ = 1;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const State* dense = dense_.data();
    const std::size_t classes = class_count_;
    State state = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (state < dense_states_) {
            const State next = dense[state * classes + byte_class_[bytes[i]]];
            state = next & ~kReportsFlag;
            if ((next & kReportsFlag) != 0) {
                report(state, found);
            }
        } else {
            state = step_sparse(state, bytes[i]);
            if (nodes_[state].reports) {
                report(state, found);
            }
        }
    }
}

}  // namespace tarnwick
