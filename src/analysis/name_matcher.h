#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/byte_trie.h"

namespace tarnwick {

// Finds which of a fixed set of names occur as substrings of a text, in one pass over the text
// whatever the number of names (Aho-Corasick). Names are compared byte for byte.
class NameMatcher {
public:
    using NameId = std::uint32_t;

    // `names` must be distinct; a name's id is its position in this vector.
    explicit NameMatcher(const std::vector<std::string>& names);

    // Appends to `found` the id of every name that occurs in `text`, each once, in no particular
    // order. Not safe to call from several threads at once (it keeps scratch marks).
    void find_occurring(std::string_view text, std::vector<NameId>& found);

private:
    using State = ByteTrie::State;
    // What the scan loop carries: a dense state's row offset into table_, or, for the other
    // states, an offset into the trap entries that follow the rows. Saves a multiplication on
    // every byte.
    using Code = std::uint32_t;
    static constexpr State kNoState = ByteTrie::kNoState;
    // Set in a table entry whenever the byte needs more than the table lookup: the target
    // state ends a name, or it has no complete row, or the entry is a trap entry.
    static constexpr Code kSlowFlag = Code{1} << 31;

    // Eight bytes per state: the flag shares a word with the fail link, which never needs
    // the top bit.
    struct Links {
        State fail : 31 = 0;
        State reports : 1 = 0;         // this state or its output link ends a name
        State output_link = kNoState;  // nearest state on the fail chain that ends a name
    };
    static_assert(sizeof(Links) == 8);

    void link_and_fill_rows();
    State next_state(State state, unsigned char byte) const;
    Code encode(State state) const;
    State decode(Code code) const;
    Code table_entry(State target) const;
    // The step for a byte whose table entry carries the slow flag.
    Code slow_step(Code code, unsigned char byte, Code entry, std::vector<NameId>& found);
    void scan(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found);
    void scan_interleaved(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found);
    void report(State state, std::vector<NameId>& found);

    ByteTrie trie_;
    std::vector<Links> links_;  // per state
    std::array<std::uint16_t, 256> byte_class_{};
    std::size_t class_count_ = 1;
    std::size_t longest_name_ = 0;
    State dense_states_ = 0;  // states [0, dense_states_) have a complete transition row
    Code dense_limit_ = 0;    // dense_states_ * class_count_
    // The complete rows, then one trap entry per other state and class_count_ more, so that a
    // lookup from any other state's code lands on a slow-flagged entry.
    std::vector<Code> table_;
    std::vector<std::uint32_t> seen_mark_;
    std::uint32_t current_mark_ = 0;
    NameId empty_name_ = ByteTrie::kNoString;  // the empty name occurs in every text
};

}  // namespace tarnwick
