#include "analysis/text_readings.h"

#include "analysis/utf8.h"

namespace tarnwick {

void TextReadings::read(std::string_view bytes) {
    count_ = 0;
    views_[count_++] = bytes;
    wide_ = tarnwick::wide_encoding(bytes);
    // An XML declaration in UTF-16 without a mark, holding only ASCII, is valid UTF-8 too.
    if (wide_ == WideEncoding::none && (!find_invalid_utf8(bytes) || reads_byte_for_byte(bytes))) {
        return;
    }
    if (!decode_legacy_text(bytes, decoded_).byte_for_byte) {
        views_[count_++] = decoded_;
    }
}

}  // namespace tarnwick
