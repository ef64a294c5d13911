#include "analysis/suffix_index.h"

#include <algorithm>

namespace tarnwick {

SuffixIndex::SuffixIndex(const ByteTrie& reversed_names)
    : reversed_(reversed_names),
      covered_round_(reversed_.size(), 0),
      reported_round_(reversed_.string_count(), 0) {}

void SuffixIndex::start_round() {
    if (++round_ == 0) {
        std::fill(covered_round_.begin(), covered_round_.end(), 0);
        std::fill(reported_round_.begin(), reported_round_.end(), 0);
        round_ = 1;
    }
}

void SuffixIndex::report_name(NameId id, std::vector<NameId>& related) {
    if (reported_round_[id] != round_) {
        reported_round_[id] = round_;
        related.push_back(id);
    }
}

void SuffixIndex::collect_related(std::string_view reference, std::vector<NameId>& related) {
    ByteTrie::State at = 0;
    // Walking R backwards passes exactly the names that R ends with.
    for (auto it = reference.rbegin();; ++it) {
        if (covered_round_[at] == round_) {
            return;  // this subtree, and so everything further down the walk, was reported
        }
        if (const NameId name = reversed_.string_ending_at(at); name != ByteTrie::kNoString) {
            report_name(name, related);
        }
        if (it == reference.rend()) {
            break;
        }
        at = reversed_.child(at, static_cast<unsigned char>(*it));
        if (at == ByteTrie::kNoState) {
            return;
        }
    }
    // The state spelling R reversed: every name below it ends with R.
    covered_round_[at] = round_;
    for (const NameId name : reversed_.strings_below(at)) {
        report_name(name, related);
    }
}

}  // namespace tarnwick
