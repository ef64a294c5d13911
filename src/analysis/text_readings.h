#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "analysis/legacy_text.h"

namespace tarnwick {

// The readings of an entry's bytes that a search for names considers; a name counts as named
// by the entry when any reading names it. The first reading is always the bytes as stored,
// searched for every byte form a name can take there (EncodedNameSearch): whatever a decoding
// makes of them, it never hides a name whose bytes are there. Bytes that are not UTF-8, or that
// have a UTF-16 layout, are also decoded by the encoding their byte order mark or XML
// declaration names (decode_legacy_text), unless that decoding is the byte for byte
// Windows-1252 reading, which the search of the stored bytes already covers.
class TextReadings {
public:
    // Replaces the readings with those of `bytes`, which must outlive their use. Never fails.
    void read(std::string_view bytes);
    std::span<const std::string_view> all() const { return {views_.data(), count_}; }
    std::string_view stored() const { return views_[0]; }
    // The UTF-16 or UTF-32 encoding that a mark or layout at the start of the stored bytes
    // names: the stored bytes are then also searched for the names in that encoding.
    WideEncoding wide_encoding() const { return wide_; }

private:
    std::array<std::string_view, 2> views_;
    std::size_t count_ = 0;
    WideEncoding wide_ = WideEncoding::none;
    std::string decoded_;
};

}  // namespace tarnwick
