#include "analysis/rare_byte_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

#include "analysis/byte_block.h"
#include "analysis/byte_frequency.h"

namespace tarnwick {
namespace {

// Anchors that together make more than one byte in 40 of a flow text leave too little to skip.
constexpr std::uint32_t kDensestAnchors = 2500;  // per 100,000 bytes
// Following an anchor takes a few trie steps; a text that needs far more than that per byte
// is better searched byte by byte.
constexpr std::size_t kStepsPerByte = 8;
constexpr std::size_t kFreeSteps = 4096;
constexpr std::size_t kShallowStates = 64;

// Each name's bytes, every byte once, the names' lists one after another in one vector.
class NameBytes {
public:
    explicit NameBytes(const std::vector<std::string>& names) {
        starts_.reserve(names.size() + 1);
        for (const std::string& name : names) {
            starts_.push_back(bytes_.size());
            std::array<bool, 256> seen{};
            for (const char c : name) {
                const auto byte = static_cast<unsigned char>(c);
                if (!seen[byte]) {
                    seen[byte] = true;
                    bytes_.push_back(byte);
                }
            }
        }
        starts_.push_back(bytes_.size());
    }
    std::size_t size() const { return starts_.size() - 1; }
    std::span<const unsigned char> operator[](std::size_t name) const {
        return std::span(bytes_).subspan(starts_[name], starts_[name + 1] - starts_[name]);
    }

private:
    std::vector<unsigned char> bytes_;
    std::vector<std::size_t> starts_;
};

std::uint32_t frequency_of(const std::vector<unsigned char>& anchors) {
    std::uint32_t total = 0;
    for (const unsigned char anchor : anchors) {
        total += kByteFrequency[anchor];
    }
    return total;
}

// For each byte value: how many of the names not yet covered contain it.
std::array<std::size_t, 256> names_containing(const NameBytes& bytes_of_names,
                                              const std::vector<bool>& covered) {
    std::array<std::size_t, 256> count{};
    for (std::size_t i = 0; i < bytes_of_names.size(); ++i) {
        if (!covered[i]) {
            for (const unsigned char byte : bytes_of_names[i]) {
                ++count[byte];
            }
        }
    }
    return count;
}

// Bytes that together cover every name, picked greedily by the names they newly cover per
// expected occurrence; the last one allowed must cover all that are left. Empty when that
// does not work out.
std::vector<unsigned char> greedy_cover(const NameBytes& bytes_of_names) {
    std::vector<bool> covered(bytes_of_names.size());
    std::size_t uncovered = bytes_of_names.size();
    std::vector<unsigned char> chosen;
    while (uncovered > 0) {
        const bool last = chosen.size() + 1 == RareByteSearch::kMostAnchors;
        const std::array<std::size_t, 256> newly = names_containing(bytes_of_names, covered);
        std::optional<std::size_t> best;
        for (std::size_t byte = 0; byte < 256; ++byte) {
            if (newly[byte] == 0 || (last && newly[byte] < uncovered)) {
                continue;
            }
            // newly[byte] / frequency[byte] > newly[best] / frequency[best]
            if (!best ||
                newly[byte] * kByteFrequency[*best] > newly[*best] * kByteFrequency[byte]) {
                best = byte;
            }
        }
        if (!best) {
            return {};
        }
        chosen.push_back(static_cast<unsigned char>(*best));
        for (std::size_t i = 0; i < bytes_of_names.size(); ++i) {
            const std::span<const unsigned char> bytes = bytes_of_names[i];
            if (!covered[i] &&
                std::find(bytes.begin(), bytes.end(), chosen.back()) != bytes.end()) {
                covered[i] = true;
                --uncovered;
            }
        }
    }
    return chosen;
}

// The rarest single byte that every name contains, if any.
std::vector<unsigned char> single_cover(const NameBytes& bytes_of_names) {
    const std::array<std::size_t, 256> count =
        names_containing(bytes_of_names, std::vector<bool>(bytes_of_names.size()));
    std::vector<unsigned char> best;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (count[byte] == bytes_of_names.size() &&
            (best.empty() || kByteFrequency[byte] < kByteFrequency[best[0]])) {
            best = {static_cast<unsigned char>(byte)};
        }
    }
    return best;
}

std::vector<unsigned char> choose_anchors(const std::vector<std::string>& names) {
    const NameBytes bytes_of_names(names);
    std::vector<unsigned char> greedy = greedy_cover(bytes_of_names);
    std::vector<unsigned char> single = single_cover(bytes_of_names);
    if (greedy.empty() || (!single.empty() && frequency_of(single) <= frequency_of(greedy))) {
        return single;
    }
    return greedy;
}

// The name's rarest anchor, at its first place in the name.
std::size_t anchor_place(const std::string& name, const std::vector<unsigned char>& anchors) {
    std::size_t at = std::string::npos;
    for (const unsigned char anchor : anchors) {
        const std::size_t place = name.find(static_cast<char>(anchor));
        if (place != std::string::npos &&
            (at == std::string::npos ||
             kByteFrequency[anchor] < kByteFrequency[static_cast<unsigned char>(name[at])])) {
            at = place;
        }
    }
    return at;
}

}  // namespace

std::optional<RareByteSearch> RareByteSearch::for_names(const std::vector<std::string>& names,
                                                        const ByteTrie& reversed_names) {
    if (names.empty() || std::any_of(names.begin(), names.end(),
                                     [](const std::string& name) { return name.empty(); })) {
        return std::nullopt;
    }
    const std::vector<unsigned char> chosen = choose_anchors(names);
    if (chosen.empty() || frequency_of(chosen) > kDensestAnchors) {
        return std::nullopt;
    }
    RareByteSearch search(names, reversed_names);
    search.anchors_.fill(chosen[0]);
    std::copy(chosen.begin(), chosen.end(), search.anchors_.begin());
    search.anchor_count_ = chosen.size();

    // Each name splits into its anchor and what follows (its right part), and what comes
    // before. An anchor in a text is followed forwards through the right parts; where one ends,
    // the text before the anchor is followed backwards from that right part in the trie of the
    // names read backwards, which passes exactly the names that end there.
    std::map<std::string_view, std::uint32_t> right_ids;
    std::vector<std::string> rights;
    for (const std::string& name : names) {
        const std::string_view right = std::string_view(name).substr(anchor_place(name, chosen));
        if (right_ids.try_emplace(right, static_cast<std::uint32_t>(rights.size())).second) {
            rights.emplace_back(right);
        }
    }
    search.right_in_reversed_.reserve(rights.size());
    search.rights_length_.reserve(rights.size());
    for (const std::string& right : rights) {
        search.rights_length_.push_back(right.size());
        ByteTrie::State state = 0;
        for (auto byte = right.rbegin(); byte != right.rend(); ++byte) {
            state = reversed_names.child(state, static_cast<unsigned char>(*byte));
        }
        search.right_in_reversed_.push_back(state);  // some name ends with it
    }
    search.rights_ = ByteTrie(rights);
    // Most anchors in a text are left after a byte or two: the states nearest the root get
    // complete rows.
    search.shallow_states_ =
        static_cast<ByteTrie::State>(std::min(search.rights_.size(), kShallowStates));
    search.shallow_rows_.assign(std::size_t{search.shallow_states_} * 256, kNoStep);
    for (ByteTrie::State state = 0; state < search.shallow_states_; ++state) {
        for (ByteTrie::State next = search.rights_.first_child(state);
             next < search.rights_.end_of_children(state); ++next) {
            search.shallow_rows_[std::size_t{state} * 256 + search.rights_.byte_into(next)] =
                search.step_of(next);
        }
    }
    search.seen_mark_.assign(names.size(), 0);
    return search;
}

void RareByteSearch::report(NameId id, std::vector<NameId>& found) {
    if (seen_mark_[id] != current_mark_) {
        seen_mark_[id] = current_mark_;
        found.push_back(id);
    }
}

RareByteSearch::Step RareByteSearch::step_of(ByteTrie::State next) const {
    if (next == ByteTrie::kNoState) {
        return kNoStep;
    }
    return rights_.string_ending_at(next) != ByteTrie::kNoString ? next | kEndsRightPart : next;
}

RareByteSearch::Step RareByteSearch::step_right(ByteTrie::State state, unsigned char byte) const {
    return state < shallow_states_ ? shallow_rows_[std::size_t{state} * 256 + byte]
                                   : step_of(rights_.child(state, byte));
}

// The names below a deep state of the trie mostly come down to one soon, while the states on
// the way lie far apart in memory: the rest of a single name is compared with the text at once.
std::size_t RareByteSearch::follow_backwards(const unsigned char* begin, const unsigned char* at,
                                             ByteTrie::StringId right_id,
                                             std::vector<NameId>& found) {
    const ByteTrie& reversed = *reversed_names_;
    ByteTrie::State state = right_in_reversed_[right_id];
    std::size_t matched = rights_length_[right_id];  // the last bytes of the names below
    std::size_t steps = 0;
    for (const unsigned char* q = at;; --q) {
        const ByteTrie::StringId ending = reversed.string_ending_at(state);
        if (ending != ByteTrie::kNoString) {
            report(ending, found);
        }
        const std::span<const ByteTrie::StringId> below = reversed.strings_below(state);
        if (below.size() == 1 && ending == ByteTrie::kNoString) {
            const std::string& name = (*names_)[below[0]];
            const std::size_t rest = name.size() - matched;
            if (rest <= static_cast<std::size_t>(q - begin) &&
                std::memcmp(name.data(), q - rest, rest) == 0) {
                report(below[0], found);
            }
            return steps + rest;
        }
        if (q == begin) {
            return steps;
        }
        ++steps;
        ++matched;
        state = reversed.child(state, q[-1]);
        if (state == ByteTrie::kNoState) {
            return steps;
        }
    }
}

std::size_t RareByteSearch::follow_anchor(const unsigned char* begin, const unsigned char* at,
                                          const unsigned char* end, std::vector<NameId>& found) {
    std::size_t steps = 0;
    ByteTrie::State right = 0;
    for (const unsigned char* p = at; p < end; ++p) {
        ++steps;
        const Step step = step_right(right, *p);
        if (step == kNoStep) {
            break;
        }
        right = step & ~kEndsRightPart;
        if ((step & kEndsRightPart) == 0) {
            continue;
        }
        steps += follow_backwards(begin, at, rights_.string_ending_at(right), found);
    }
    return steps;
}

bool RareByteSearch::follow(Walk& walk, const unsigned char* at) {
    // Most anchor bytes in a text are followed by a byte that continues no name from there:
    // those are passed over here. Anchors are children of the root, so both steps fall in
    // complete rows.
    const Step first = shallow_rows_[*at];
    if (first == kNoStep) {
        return true;
    }
    if ((first & kEndsRightPart) == 0 &&
        (at + 1 == walk.end || shallow_rows_[std::size_t{first} * 256 + at[1]] == kNoStep)) {
        return true;
    }
    walk.steps += follow_anchor(walk.begin, at, walk.end, walk.found);
    return walk.steps <= walk.budget;
}

template <typename Block>
bool RareByteSearch::follow_anchors(Walk& walk) {
    bool completed = true;
    scan_blocks<Block>(
        reinterpret_cast<const char*>(walk.begin), reinterpret_cast<const char*>(walk.end),
        [&](const char* block, const Block& bytes) {
            std::uint64_t hits = bytes.equal_to(static_cast<char>(anchors_[0]));
            for (std::size_t k = 1; k < anchor_count_; ++k) {
                hits |= bytes.equal_to(static_cast<char>(anchors_[k]));
            }
            // The last block is padded with zero bytes, which may be an anchor.
            const auto left =
                static_cast<std::size_t>(reinterpret_cast<const char*>(walk.end) - block);
            if (left < Block::kSize) {
                hits &= (std::uint64_t{1} << left) - 1;
            }
            for (; hits != 0; hits &= hits - 1) {
                const auto* at =
                    reinterpret_cast<const unsigned char*>(block) + std::countr_zero(hits);
                if (!follow(walk, at)) {
                    completed = false;
                    return false;
                }
            }
            return true;
        });
    return completed;
}

#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
[[gnu::target("avx2"), gnu::flatten]] bool RareByteSearch::follow_anchors_wide(Walk& walk) {
    return follow_anchors<WideByteBlock>(walk);
}
#endif

bool RareByteSearch::find_occurring(std::string_view text, std::vector<NameId>& found) {
    if (++current_mark_ == 0) {
        std::fill(seen_mark_.begin(), seen_mark_.end(), 0);
        current_mark_ = 1;
    }
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    Walk walk{begin, begin + text.size(), found, 0, kStepsPerByte * text.size() + kFreeSteps};
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
    if (wide_byte_blocks()) {
        return follow_anchors_wide(walk);
    }
#endif
    return follow_anchors<ByteBlock>(walk);
}

}  // namespace tarnwick
