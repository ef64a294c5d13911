#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

// The readings of an entry's bytes that a search for names considers; a name counts as named
// by the entry when any reading names it. UTF-8 text has one reading, itself. Other bytes are
// decoded by the encoding their byte order mark or XML declaration names (decode_legacy_text);
// where that encoding may be wrong, they are also read byte for byte as Windows-1252, and the
// bytes after a UTF-16 or UTF-32 mark that are UTF-8 text also as that text.
class TextReadings {
public:
    // Replaces the readings with those of `bytes`, which must outlive their use. Never fails.
    void read(std::string_view bytes);
    std::span<const std::string_view> all() const { return {views_.data(), count_}; }

private:
    static constexpr std::size_t kMostReadings = 3;
    std::array<std::string_view, kMostReadings> views_;
    std::size_t count_ = 0;
    std::array<std::string, 2> decoded_;
};

}  // namespace tarnwick
