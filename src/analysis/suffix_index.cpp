#include "analysis/suffix_index.h"

#include <algorithm>

namespace tarnwick {

SuffixIndex::SuffixIndex(const std::vector<std::string>& names, const ByteTrie& reversed_names)
    : names_(names),
      reversed_(reversed_names),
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
    std::size_t matched = 0;  // the last bytes of the reference, and of the names below `at`
    // Walking R backwards passes exactly the names that R ends with.
    for (auto it = reference.rbegin();; ++it) {
        if (covered_round_[at] == round_) {
            return;  // this subtree, and so everything further down the walk, was reported
        }
        const NameId ending = reversed_.string_ending_at(at);
        if (ending != ByteTrie::kNoString) {
            report_name(ending, related);
        }
        if (it == reference.rend()) {
            break;
        }
        // One name left below: the rest of it is compared with the rest of the reference at
        // once, which spares the walk the deep states, far apart in memory.
        if (const auto below = reversed_.strings_below(at);
            below.size() == 1 && ending == ByteTrie::kNoString) {
            const std::string_view name = names_[below[0]];
            const std::size_t common = std::min(name.size(), reference.size());
            if (name.substr(name.size() - common, common - matched) ==
                reference.substr(reference.size() - common, common - matched)) {
                report_name(below[0], related);
            }
            return;
        }
        at = reversed_.child(at, static_cast<unsigned char>(*it));
        if (at == ByteTrie::kNoState) {
            return;
        }
        ++matched;
    }
    // The state spelling R reversed: every name below it ends with R.
    covered_round_[at] = round_;
    for (const NameId name : reversed_.strings_below(at)) {
        report_name(name, related);
    }
}

}  // namespace tarnwick
