#include "analysis/name_matcher.h"

#include <algorithm>
#include <deque>

namespace tarnwick {
namespace {

// Complete transition rows cost class_count entries each; beyond this budget the deeper
// (rarely visited) states fall back to child lists and failure links.
constexpr std::size_t kDenseEntryBudget = std::size_t{1} << 20;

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
        longest_name_ = std::max(longest_name_, names[id].size());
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
    dense_limit_ = static_cast<Code>(dense_states_ * class_count_);
    dense_.assign(dense_limit_, 0);
    const auto transition = [this](State target) {
        return encode(target) | (nodes_[target].reports ? kReportsFlag : 0);
    };
    // A state's row is its fail state's row (shallower, so already built) with its own
    // children written over it; the root's missing children lead back to the root.
    for (State state = 0; state < dense_states_; ++state) {
        Code* row = dense_.data() + static_cast<std::size_t>(state) * class_count_;
        if (state != 0) {
            const Code* fallback = dense_.data() + encode(nodes_[state].fail);
            std::copy(fallback, fallback + class_count_, row);
        }
        for (const auto& [byte, next] : nodes_[state].children) {
            row[byte_class_[byte]] = transition(next);
        }
    }
}

NameMatcher::Code NameMatcher::encode(State state) const {
    return state < dense_states_ ? static_cast<Code>(state * class_count_)
                                 : dense_limit_ + (state - dense_states_);
}

NameMatcher::State NameMatcher::decode(Code code) const {
    return code < dense_limit_ ? static_cast<State>(code / class_count_)
                               : code - dense_limit_ + dense_states_;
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

inline NameMatcher::Code NameMatcher::step(Code code, unsigned char byte,
                                           std::vector<NameId>& found) {
    if (code < dense_limit_) [[likely]] {
        const Code next = dense_[code + byte_class_[byte]];
        if ((next & kReportsFlag) != 0) [[unlikely]] {
            report(decode(next & ~kReportsFlag), found);
        }
        return next & ~kReportsFlag;
    }
    const State next = step_sparse(decode(code), byte);
    if (nodes_[next].reports) {
        report(next, found);
    }
    return encode(next);
}

void NameMatcher::scan(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found) {
    Code code = 0;
    for (std::size_t i = 0; i < size; ++i) {
        code = step(code, bytes[i], found);
    }
}

// Each step waits for the previous one's table load; four independent scans over four parts
// of the text keep the processor busy meanwhile. Every part starts early by the longest name
// less one byte, so that a name ending in a part is found there. A name found twice is still
// reported once.
void NameMatcher::scan_interleaved(const unsigned char* bytes, std::size_t size,
                                   std::vector<NameId>& found) {
    constexpr std::size_t kParts = 4;
    const std::size_t part = size / kParts;
    const std::size_t lead = longest_name_ > 0 ? longest_name_ - 1 : 0;
    std::array<const unsigned char*, kParts> at{};
    std::array<const unsigned char*, kParts> end{};
    std::size_t common = size;
    for (std::size_t k = 0; k < kParts; ++k) {
        const std::size_t begin = k == 0 ? 0 : k * part - std::min(lead, k * part);
        at[k] = bytes + begin;
        end[k] = bytes + (k + 1 == kParts ? size : (k + 1) * part);
        common = std::min(common, static_cast<std::size_t>(end[k] - at[k]));
    }
    std::array<Code, kParts> code{};
    for (std::size_t i = 0; i < common; ++i) {
        code[0] = step(code[0], at[0][i], found);
        code[1] = step(code[1], at[1][i], found);
        code[2] = step(code[2], at[2][i], found);
        code[3] = step(code[3], at[3][i], found);
    }
    for (std::size_t k = 0; k < kParts; ++k) {
        for (const unsigned char* p = at[k] + common; p < end[k]; ++p) {
            code[k] = step(code[k], *p, found);
        }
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
    // Splitting only pays when the parts are long compared with their lead.
    if (text.size() >= 64 * (longest_name_ + 64)) {
        scan_interleaved(bytes, text.size(), found);
    } else {
        scan(bytes, text.size(), found);
    }
}

}  // namespace tarnwick
