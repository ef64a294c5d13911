#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    using State = std::uint32_t;  // index of a trie node, in breadth-first order
    // What the scan loop carries: a dense state's row offset into dense_, or a value at or
    // above dense_limit_ for the other states. Saves a multiplication on every byte.
    using Code = std::uint32_t;
    static constexpr State kNoState = UINT32_MAX;
    static constexpr NameId kNoName = UINT32_MAX;
    // Set in a dense transition when the target state ends at least one name.
    static constexpr Code kReportsFlag = Code{1} << 31;

    struct Node {
        std::vector<std::pair<unsigned char, State>> children;  // sorted by byte
        State fail = 0;
        State output_link = kNoState;  // nearest state on the fail chain that ends a name
        NameId name = kNoName;         // the name ending exactly here
        bool reports = false;          // this state or its output link ends a name
    };

    void build_trie(const std::vector<std::string>& names);
    void link_failures();
    void build_dense_rows();
    State child(State state, unsigned char byte) const;
    State step_sparse(State state, unsigned char byte) const;
    Code encode(State state) const;
    State decode(Code code) const;
    Code step(Code code, unsigned char byte, std::vector<NameId>& found);
    void scan(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found);
    void scan_interleaved(const unsigned char* bytes, std::size_t size, std::vector<NameId>& found);
    void report(State state, std::vector<NameId>& found);

    std::vector<Node> nodes_;  // in breadth-first order, so shallow states come first
    std::array<std::uint16_t, 256> byte_class_{};
    std::size_t class_count_ = 1;
    std::size_t longest_name_ = 0;
    State dense_states_ = 0;  // states [0, dense_states_) have a complete transition row
    Code dense_limit_ = 0;    // dense_states_ * class_count_
    std::vector<Code> dense_;
    std::vector<std::uint32_t> seen_mark_;
    std::uint32_t current_mark_ = 0;
    bool has_empty_name_ = false;
    NameId empty_name_ = kNoName;
};

}  // namespace tarnwick
