#include "analysis/name_matcher.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Complete transition rows cost class_count entries each; beyond this budget the deeper
// (rarely visited) states fall back to child lists and failure links.
constexpr std::size_t kDenseEntryBudget = std::size_t{1} << 18;

}  // namespace

NameMatcher::NameMatcher(const std::vector<std::string>& names)
    : trie_(names), links_(trie_.size()) {
    std::array<bool, 256> byte_used{};
    for (const std::string& name : names) {
        longest_name_ = std::max(longest_name_, name.size());
        for (const char c : name) {
            byte_used[static_cast<unsigned char>(c)] = true;
        }
    }
    // Bytes that occur in no name all behave alike and share class 0.
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (byte_used[byte]) {
            byte_class_[byte] = static_cast<std::uint16_t>(class_count_++);
        }
    }
    empty_name_ = trie_.string_ending_at(0);
    const std::size_t budget_states = std::max<std::size_t>(1, kDenseEntryBudget / class_count_);
    dense_states_ = static_cast<State>(std::min(trie_.size(), budget_states));
    dense_limit_ = static_cast<Code>(dense_states_ * class_count_);
    link_and_fill_rows();
    seen_mark_.assign(trie_.size(), 0);
}

// The goto-or-fail transition, by the complete row where the state has one.
NameMatcher::State NameMatcher::next_state(State state, unsigned char byte) const {
    while (true) {
        if (state < dense_states_) {
            return decode(table_[encode(state) + byte_class_[byte]] & ~kSlowFlag);
        }
        const State next = trie_.child(state, byte);
        if (next != kNoState) {
            return next;
        }
        state = links_[state].fail;
    }
}

NameMatcher::Code NameMatcher::table_entry(State target) const {
    const bool slow = links_[target].reports || target >= dense_states_;
    return encode(target) | (slow ? kSlowFlag : 0);
}

// In breadth-first order every fail target is shallower than the state it serves, so its links
// and its complete row exist by the time they are needed. The empty name ends at the root but
// is reported once per text, not at every byte.
void NameMatcher::link_and_fill_rows() {
    const auto ends_name = [this](State state) {
        return state != 0 && trie_.string_ending_at(state) != ByteTrie::kNoString;
    };
    const std::size_t other_states = trie_.size() - dense_states_;
    table_.reserve(dense_limit_ + other_states + class_count_);
    table_.assign(dense_limit_, 0);
    table_.resize(dense_limit_ + other_states + class_count_, kSlowFlag);
    for (State state = 0; state < trie_.size(); ++state) {
        const State parent_fail = links_[state].fail;
        for (State next = trie_.first_child(state); next < trie_.end_of_children(state); ++next) {
            Links& target = links_[next];
            const State fail = state == 0 ? 0 : next_state(parent_fail, trie_.byte_into(next));
            target.fail = fail;
            target.output_link = ends_name(fail) ? fail : links_[fail].output_link;
            target.reports = ends_name(next) || target.output_link != kNoState ? 1 : 0;
        }
        if (state < dense_states_) {
            // A row is its fail state's row with the state's own children written over it; the
            // root's missing children lead back to the root.
            Code* row = table_.data() + encode(state);
            if (state != 0) {
                const Code* fallback = table_.data() + encode(parent_fail);
                std::copy(fallback, fallback + class_count_, row);
            }
            for (State next = trie_.first_child(state); next < trie_.end_of_children(state);
                 ++next) {
                row[byte_class_[trie_.byte_into(next)]] = table_entry(next);
            }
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
    State at =
        trie_.string_ending_at(state) != ByteTrie::kNoString ? state : links_[state].output_link;
    // Everything further along an output chain was reported together with its first mark.
    while (at != kNoState && seen_mark_[at] != current_mark_) {
        seen_mark_[at] = current_mark_;
        found.push_back(trie_.string_ending_at(at));
        at = links_[at].output_link;
    }
}

// Kept out of the scan loops, which then hold nothing but the table lookup.
[[gnu::noinline]] NameMatcher::Code NameMatcher::slow_step(Code code, unsigned char byte,
                                                           Code entry, std::vector<NameId>& found) {
    const State next =
        code < dense_limit_ ? decode(entry & ~kSlowFlag) : next_state(decode(code), byte);
    if (links_[next].reports) {
        report(next, found);
    }
    return encode(next);
}

void NameMatcher::scan(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found) {
    const Code* const table = table_.data();
    const std::uint16_t* const classes = byte_class_.data();
    Code code = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const Code entry = table[code + classes[bytes[i]]];
        code = (entry & kSlowFlag) == 0 ? entry : slow_step(code, bytes[i], entry, found);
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
    const Code* const table = table_.data();
    const std::uint16_t* const classes = byte_class_.data();
    const unsigned char* const at0 = at[0];
    const unsigned char* const at1 = at[1];
    const unsigned char* const at2 = at[2];
    const unsigned char* const at3 = at[3];
    Code code0 = 0, code1 = 0, code2 = 0, code3 = 0;
    for (std::size_t i = 0; i < common; ++i) {
        const Code entry0 = table[code0 + classes[at0[i]]];
        const Code entry1 = table[code1 + classes[at1[i]]];
        const Code entry2 = table[code2 + classes[at2[i]]];
        const Code entry3 = table[code3 + classes[at3[i]]];
        if (((entry0 | entry1 | entry2 | entry3) & kSlowFlag) == 0) [[likely]] {
            code0 = entry0;
            code1 = entry1;
            code2 = entry2;
            code3 = entry3;
            continue;
        }
        code0 = (entry0 & kSlowFlag) == 0 ? entry0 : slow_step(code0, at0[i], entry0, found);
        code1 = (entry1 & kSlowFlag) == 0 ? entry1 : slow_step(code1, at1[i], entry1, found);
        code2 = (entry2 & kSlowFlag) == 0 ? entry2 : slow_step(code2, at2[i], entry2, found);
        code3 = (entry3 & kSlowFlag) == 0 ? entry3 : slow_step(code3, at3[i], entry3, found);
    }
    const std::array<Code, kParts> codes = {code0, code1, code2, code3};
    for (std::size_t k = 0; k < kParts; ++k) {
        Code code = codes[k];
        for (const unsigned char* p = at[k] + common; p < end[k]; ++p) {
            const Code entry = table[code + classes[*p]];
            code = (entry & kSlowFlag) == 0 ? entry : slow_step(code, *p, entry, found);
        }
    }
}

void NameMatcher::find_occurring(std::string_view text, std::vector<NameId>& found) {
    if (empty_name_ != ByteTrie::kNoString) {
        found.push_back(empty_name_);
    }
    if (trie_.size() == 1) {
        return;
    }
    if (++current_mark_ == 0) {
        std::fill(seen_mark_.begin(), seen_mark_.end(), 0);
        current_mark_ = 1;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Splitting only pays when the parts are long compared with their lead.
    if (text.size() >= 16 * (longest_name_ + 16)) {
        scan_interleaved(bytes, text.size(), found);
    } else {
        scan(bytes, text.size(), found);
    }
}

}  // namespace tarnwick
