#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/byte_trie.h"

namespace tarnwick {

// Finds which of a fixed set of names occur in a text by visiting only the places where one of
// a few bytes occurs that every name contains and that is rare in flow texts (for file names
// mostly the '.'). Each name is split at its anchor, one such byte: at every anchor byte of the
// text the part from the anchor on is followed forwards and the part before it backwards, each
// in a trie. The text is not otherwise read byte by byte, which makes this several times faster
// than an automaton over every byte whenever anchors are rare, as they are in real flows.
class RareByteSearch {
public:
    using NameId = std::uint32_t;
    static constexpr std::size_t kMostAnchors = 4;

    // Nothing when the names have no few common bytes rare enough to be worth it, or when a
    // name is empty. `names` must be distinct; a name's id is its position in this vector.
    // `reversed_names` is the names read backwards (ByteTrie::reversed); both are kept alive
    // by the caller.
    static std::optional<RareByteSearch> for_names(const std::vector<std::string>& names,
                                                   const ByteTrie& reversed_names);

    // Appends to `found` the id of every name that occurs in `text`, each once, in no particular
    // order. Returns false, with `found` holding part of the result, when the text is so dense in
    // near-matches at anchor bytes that following them would cost more than a search of every
    // byte: the caller then searches the text another way. Not safe to call from several
    // threads at once (it keeps scratch marks).
    bool find_occurring(std::string_view text, std::vector<NameId>& found);

private:
    // A step in the trie of right parts: the state reached, flagged when a right part ends
    // there (states stay far below the flag).
    using Step = std::uint32_t;
    static constexpr Step kEndsRightPart = Step{1} << 31;
    static constexpr Step kNoStep = UINT32_MAX;

    RareByteSearch(const std::vector<std::string>& names, const ByteTrie& reversed_names)
        : names_(&names), rights_(std::vector<std::string>{}), reversed_names_(&reversed_names) {}
    Step step_of(ByteTrie::State next) const;
    Step step_right(ByteTrie::State state, unsigned char byte) const;
    // Follows the text before the anchor at `at` backwards from the right part's state in the
    // reversed names, reporting each name that ends there; returns the trie steps taken.
    std::size_t follow_backwards(const unsigned char* begin, const unsigned char* at,
                                 ByteTrie::StringId right_id, std::vector<NameId>& found);
    // Follows every name whose anchor is the byte at `at`; returns the trie steps taken.
    std::size_t follow_anchor(const unsigned char* begin, const unsigned char* at,
                              const unsigned char* end, std::vector<NameId>& found);
    void report(NameId id, std::vector<NameId>& found);
    // One search through a text: the anchors found call follow(), which keeps count of the
    // trie steps taken against what the text allows.
    struct Walk {
        const unsigned char* begin;
        const unsigned char* end;
        std::vector<NameId>& found;
        std::size_t steps;
        std::size_t budget;
    };
    bool follow(Walk& walk, const unsigned char* at);
    template <typename Block>
    bool follow_anchors(Walk& walk);
    bool follow_anchors_wide(Walk& walk);  // with 32-byte comparisons, where the processor has them

    const std::vector<std::string>* names_;
    std::array<unsigned char, kMostAnchors> anchors_{};  // unused places repeat the first
    std::size_t anchor_count_ = 0;
    ByteTrie rights_;  // each name from its anchor on, once for names that share it
    // States are numbered breadth-first, so [0, shallow_states_) are those nearest the root.
    ByteTrie::State shallow_states_ = 0;
    std::vector<Step> shallow_rows_;  // 256 steps per shallow state
    // The names read backwards; per right part, the state that spells it backwards, from which
    // the text before an anchor is followed.
    const ByteTrie* reversed_names_;
    std::vector<ByteTrie::State> right_in_reversed_;
    std::vector<std::size_t> rights_length_;
    std::vector<std::uint32_t> seen_mark_;  // per name
    std::uint32_t current_mark_ = 0;
};

}  // namespace tarnwick
