#include "analysis/encoded_name_search.h"

#include <algorithm>
#include <optional>

namespace tarnwick {
namespace {

// Drops the repeats among the ids appended from `before` on: several forms of a name, or
// several readings, may find it.
void keep_each_once(std::vector<NameSearch::NameId>& found, std::size_t before) {
    const auto first = found.begin() + static_cast<std::ptrdiff_t>(before);
    std::sort(first, found.end());
    found.erase(std::unique(first, found.end()), found.end());
}

}  // namespace

struct EncodedNameSearch::OtherForms {
    std::vector<std::string> forms;  // distinct, as the encodings are one-to-one
    std::vector<NameId> owners;      // per form, its name
    std::optional<ByteTrie> reversed;
    std::optional<NameSearch> search;

    // Keeps the forms that `encode` gives and that `keep` accepts.
    template <typename Encode, typename Keep>
    OtherForms(const std::vector<std::string>& names, Encode encode, Keep keep) {
        for (NameId id = 0; id < names.size(); ++id) {
            std::optional<std::string> form = encode(names[id]);
            if (form && keep(names[id], *form)) {
                forms.push_back(std::move(*form));
                owners.push_back(id);
            }
        }
        reversed.emplace(ByteTrie::reversed(forms));
        search.emplace(forms, *reversed);
    }
};

EncodedNameSearch::EncodedNameSearch(const std::vector<std::string>& names,
                                     const ByteTrie& reversed_names)
    : names_(names), utf8_(names, reversed_names) {
    // Names of ASCII letters only, nearly all of them, read the same in Windows-1252.
    auto windows1252 = std::make_unique<OtherForms>(
        names, encode_windows1252,
        [](const std::string& name, const std::string& form) { return form != name; });
    if (!windows1252->forms.empty()) {
        windows1252_ = std::move(windows1252);
    }
}

EncodedNameSearch::~EncodedNameSearch() = default;

void EncodedNameSearch::find_other_forms(OtherForms& forms, std::string_view bytes,
                                         std::vector<NameId>& found) {
    scratch_.clear();
    forms.search->find_occurring(bytes, scratch_);
    for (const NameId form : scratch_) {
        found.push_back(forms.owners[form]);
    }
}

EncodedNameSearch::OtherForms& EncodedNameSearch::wide_forms(WideEncoding wide) {
    std::unique_ptr<OtherForms>& forms = wide_[static_cast<std::size_t>(wide) - 1];
    if (!forms) {
        // The empty name is found in every text by its UTF-8 form already.
        forms = std::make_unique<OtherForms>(
            names_, [wide](const std::string& name) { return encode_wide(name, wide); },
            [](const std::string& name, const std::string&) { return !name.empty(); });
    }
    return *forms;
}

void EncodedNameSearch::find_occurring(std::string_view bytes, WideEncoding wide,
                                       std::vector<NameId>& found) {
    const std::size_t before = found.size();
    utf8_.find_occurring(bytes, found);
    if (windows1252_ == nullptr && wide == WideEncoding::none) {
        return;
    }
    if (windows1252_ != nullptr) {
        find_other_forms(*windows1252_, bytes, found);
    }
    if (wide != WideEncoding::none) {
        find_other_forms(wide_forms(wide), bytes, found);
    }
    if (wide == WideEncoding::utf32le) {
        // The UTF-32LE mark is also a UTF-16LE mark followed by U+0000.
        find_other_forms(wide_forms(WideEncoding::utf16le), bytes, found);
    }
    keep_each_once(found, before);
}

void EncodedNameSearch::find_occurring(const TextReadings& readings, std::vector<NameId>& found) {
    const std::size_t before = found.size();
    const std::span<const std::string_view> all = readings.all();
    find_occurring(all[0], readings.wide_encoding(), found);
    if (all.size() == 1) {
        return;
    }
    for (const std::string_view decoded : all.subspan(1)) {
        find_occurring(decoded, WideEncoding::none, found);
    }
    keep_each_once(found, before);
}

}  // namespace tarnwick
