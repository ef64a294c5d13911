#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/legacy_text.h"
#include "analysis/name_search.h"
#include "analysis/text_readings.h"

namespace tarnwick {

// Finds which of a fixed set of names occur in bytes in any encoding the bytes could plausibly
// be in: as their UTF-8 bytes, as their Windows-1252 bytes, and, where a UTF-16 or UTF-32 mark
// or layout is present, as their bytes in that encoding. Texts that mix encodings (a stray
// Windows-1252 byte in UTF-8, UTF-8 pasted into Windows-1252, a mark that lies) thus never hide
// a name whose bytes are there; a name found this way counts even where one reading of the
// whole text would not show it.
class EncodedNameSearch {
public:
    using NameId = NameSearch::NameId;

    // `names` must be distinct, a name's id being its position; `reversed_names` is the names
    // read backwards (ByteTrie::reversed). Both must outlive the search.
    EncodedNameSearch(const std::vector<std::string>& names, const ByteTrie& reversed_names);
    ~EncodedNameSearch();
    EncodedNameSearch(const EncodedNameSearch&) = delete;
    EncodedNameSearch& operator=(const EncodedNameSearch&) = delete;

    // Appends to `found` the id of every name in `bytes` in its UTF-8 or Windows-1252 form, or,
    // unless `wide` is none, in that encoding; each once, in no particular order.
    void find_occurring(std::string_view bytes, WideEncoding wide, std::vector<NameId>& found);
    // The same over every reading: the stored bytes in all their forms, each decoding as UTF-8.
    void find_occurring(const TextReadings& readings, std::vector<NameId>& found);

private:
    // Other byte forms of some of the names, each with the id of its name.
    struct OtherForms;

    void find_other_forms(OtherForms& forms, std::string_view bytes, std::vector<NameId>& found);
    OtherForms& wide_forms(WideEncoding wide);

    const std::vector<std::string>& names_;
    NameSearch utf8_;
    std::unique_ptr<OtherForms> windows1252_;          // null when no name differs in it
    std::array<std::unique_ptr<OtherForms>, 4> wide_;  // by encoding, made on first need
    std::vector<NameId> scratch_;
};

}  // namespace tarnwick
