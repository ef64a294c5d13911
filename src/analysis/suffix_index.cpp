#include "analysis/suffix_index.h"

#include <algorithm>

namespace tarnwick {
namespace {
constexpr std::uint32_t kNoNode = UINT32_MAX;
}

SuffixIndex::SuffixIndex(const std::vector<std::string>& names) {
    std::vector<std::string> reversed;
    reversed.reserve(names.size());
    for (const std::string& name : names) {
        reversed.emplace_back(name.rbegin(), name.rend());
    }
    sorted_.resize(names.size());
    for (NameId id = 0; id < names.size(); ++id) {
        sorted_[id] = id;
    }
    std::sort(sorted_.begin(), sorted_.end(),
              [&reversed](NameId a, NameId b) { return reversed[a] < reversed[b]; });

    // Inserting in sorted order keeps every node's names one contiguous run of sorted_, and
    // the child edges sorted by byte.
    nodes_.emplace_back();
    for (std::uint32_t position = 0; position < sorted_.size(); ++position) {
        std::uint32_t at = 0;
        nodes_[at].last = position + 1;
        for (const char c : reversed[sorted_[position]]) {
            const auto byte = static_cast<unsigned char>(c);
            auto& children = nodes_[at].children;
            if (children.empty() || children.back().first != byte) {
                const auto created = static_cast<std::uint32_t>(nodes_.size());
                children.emplace_back(byte, created);
                nodes_.emplace_back();
                nodes_[created].first = position;
                at = created;
            } else {
                at = children.back().second;
            }
            nodes_[at].last = position + 1;
        }
        // A name comes before every longer name that it is a reversed prefix of.
        if (nodes_[at].first == position) {
            nodes_[at].ends_name = true;
        }
    }
    covered_round_.assign(nodes_.size(), 0);
    reported_round_.assign(names.size(), 0);
}

void SuffixIndex::start_round() {
    if (++round_ == 0) {
        std::fill(covered_round_.begin(), covered_round_.end(), 0);
        std::fill(reported_round_.begin(), reported_round_.end(), 0);
        round_ = 1;
    }
}

std::uint32_t SuffixIndex::child(std::uint32_t node, unsigned char byte) const {
    const auto& children = nodes_[node].children;
    const auto it =
        std::lower_bound(children.begin(), children.end(), byte,
                         [](const auto& edge, unsigned char b) { return edge.first < b; });
    return it != children.end() && it->first == byte ? it->second : kNoNode;
}

void SuffixIndex::report_name(NameId id, std::vector<NameId>& related) {
    if (reported_round_[id] != round_) {
        reported_round_[id] = round_;
        related.push_back(id);
    }
}

void SuffixIndex::collect_related(std::string_view reference, std::vector<NameId>& related) {
    if (sorted_.empty()) {
        return;
    }
    std::uint32_t at = 0;
    // Walking R backwards passes exactly the names that R ends with.
    for (auto it = reference.rbegin();; ++it) {
        if (covered_round_[at] == round_) {
            return;  // this subtree, and so everything further down the walk, was reported
        }
        if (nodes_[at].ends_name) {
            report_name(sorted_[nodes_[at].first], related);
        }
        if (it == reference.rend()) {
            break;
        }
        at = child(at, static_cast<unsigned char>(*it));
        if (at == kNoNode) {
            return;
        }
    }
    // The node spelling R reversed: every name below it ends with R.
    covered_round_[at] = round_;
    for (std::uint32_t position = nodes_[at].first; position < nodes_[at].last; ++position) {
        report_name(sorted_[position], related);
    }
}

}  // namespace tarnwick
