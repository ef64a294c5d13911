#include "analysis/text_readings.h"

#include "analysis/legacy_text.h"
#include "analysis/utf8.h"

namespace tarnwick {

void TextReadings::read(std::string_view bytes) {
    count_ = 0;
    if (!find_invalid_utf8(bytes)) {
        views_[count_++] = bytes;
        // An XML declaration in UTF-16 without a mark, holding only ASCII, is valid UTF-8 too.
        if (has_utf16_layout(bytes)) {
            decode_legacy_text(bytes, decoded_[0]);
            views_[count_++] = decoded_[0];
        }
        return;
    }
    const LegacyDecoding decoding = decode_legacy_text(bytes, decoded_[0]);
    views_[count_++] = decoded_[0];
    if (!decoding.doubtful) {
        return;
    }
    if (!decoding.byte_for_byte) {
        decode_windows1252(bytes, decoded_[1]);
        views_[count_++] = decoded_[1];
    }
    if (decoding.utf8_after_mark) {
        views_[count_++] = *decoding.utf8_after_mark;
    }
}

}  // namespace tarnwick
