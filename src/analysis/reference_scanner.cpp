/*
 * Decides which listed resource names the archive's flow, schema and mapping entries refer to. The
 * sorted names become ids, and the search structures over them are built once; entries sharing a
 * base name are chained so a resource's entries can be found quickly. Every scan goes through
 * names_in_text, which caches each entry's found names, so an entry's text is searched at most
 * once however many scans read it. The schema and mapping scans hand links to a LinkSink, which
 * dependency_map turns into name sets. candidates_, scratch_ and value_as_windows1252_ are reused
 * buffers, so anything viewing them is only valid until the next call that fills them.
 */
#include "analysis/reference_scanner.h"

#include <algorithm>
#include <array>

#include "analysis/reference_patterns.h"
#include "core/ascii.h"
#include "core/translated.h"

namespace tarnwick {
namespace {

// Prefix that entries_of_resource tries in front of a bare resource name, and the only folder its
// base-name fallback accepts.
constexpr std::string_view kResourceFolder = "src/main/resources/";

// Names that the mapping scan also looks for as plain text.
bool has_schema_like_extension(std::string_view name) {
    // Suffix test ignoring ASCII case, so "Order.XSD" matches ".xsd".
    return std::any_of(
        kSchemaLikeExtensions.begin(), kSchemaLikeExtensions.end(),
        [name](std::string_view ext) { return ends_with_ignoring_ascii_case(name, ext); });
}

// A std::set iterates in sorted order without duplicates, so the vector is sorted and each name's
// position is a unique id.
std::vector<std::string> sorted_names(const std::set<std::string>& names) {
    return {names.begin(), names.end()};
}

}  // namespace

// "a/b/Types.xsd" gives "Types.xsd", "Types.xsd" gives itself, and "a/" gives an empty view into
// the same buffer.
std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Members initialize in declaration order, and that order puts names_ before reversed_names_,
// name_search_ and suffix_index_, which are all built from it. entry_names_ gets one not-read slot
// per entry, so references into it stay valid.
ReferenceScanner::ReferenceScanner(FlowArchive& archive,
                                   const std::set<std::string>& resource_names)
    : archive_(archive),
      names_(sorted_names(resource_names)),
      reversed_names_(ByteTrie::reversed(names_)),
      name_search_(names_, reversed_names_),
      suffix_index_(names_, reversed_names_),
      entry_names_(archive.entry_count()),
      next_with_base_name_(archive.entry_count(), kNoEntry) {
    // The keys are views into names_, so names_ must not change after this loop.
    ids_.reserve(names_.size());
    for (NameId id = 0; id < names_.size(); ++id) {
        ids_.emplace(names_[id], id);
    }
    // Keys view the archive's own path strings, which therefore must outlive the scanner.
    entries_by_base_name_.reserve(archive_.entry_count());
    // From the last entry back, so that each list runs in archive order.
    for (std::size_t i = archive_.entry_count(); i-- > 0;) {
        // Builds one singly linked list per base name. For entries 0, 2 and 5 named "a.xsd": i=5
        // becomes the head; i=2 gets next=5 and becomes the head; i=0 gets next=2. The chain is 0,
        // 2, 5, and 5 keeps kNoEntry as its next.
        const auto [it, added] = entries_by_base_name_.try_emplace(base_name(archive_.path(i)),
                                                                   static_cast<std::uint32_t>(i));
        if (!added) {
            next_with_base_name_[i] = it->second;
            it->second = static_cast<std::uint32_t>(i);
        }
    }
}

// Exact, case-sensitive lookup; nullopt for a name that is not listed.
std::optional<ReferenceScanner::NameId> ReferenceScanner::id_of(std::string_view name) const {
    const auto found = ids_.find(name);
    if (found == ids_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Turns an UnreadableEntry into an Error whose translated message starts with the entry's reason.
// A final period is added when the reason lacks one, so "CRC mismatch" becomes "CRC mismatch." in
// place of %1.
const TextReadings& ReferenceScanner::read_entry(std::size_t index) {
    try {
        return archive_.read_searchable(index);
    } catch (const UnreadableEntry& damaged) {
        // Skipping the entry would report what only it references as unused.
        const std::string reason = damaged.what();
        throw Error(filled(QCoreApplication::translate(
                               "ReferenceScanner",
                               "%1 Das heruntergeladene Archiv ist beschädigt; welche Ressourcen "
                               "unbenutzt sind, lässt sich so nicht sicher entscheiden."),
                           reason + (reason.ends_with('.') ? "" : ".")));
    }
}

// Only the first call per entry searches; later calls return the cached ids and ignore `readings`.
// Callers must therefore pass the readings of this same entry.
const std::vector<ReferenceScanner::NameId>& ReferenceScanner::names_in_text(
    std::size_t index, const TextReadings& readings) {
    EntryNames& entry = entry_names_[index];
    if (entry.state != EntryNames::State::read) {
        name_search_.find_occurring(readings, entry.names);
        entry.state = EntryNames::State::read;
    }
    return entry.names;
}

// The wrapper captures `this` and must not outlive the scanner. Values made only of ASCII bytes
// are reported once, because both readings agree. The decoded form reuses one buffer, so on_value
// must not keep the view it gets.
ReferenceCallback ReferenceScanner::in_either_form(ReferenceCallback on_value) {
    return [this, on_value = std::move(on_value)](std::string_view value) {
        on_value(value);
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            decode_windows1252(value, value_as_windows1252_);
            on_value(value_as_windows1252_);
        }
    };
}

const std::vector<ReferenceScanner::NameId>& ReferenceScanner::names_in_entry(std::size_t index) {
    // Checking the cache first means an entry that is already searched is neither read again nor
    // able to throw again.
    if (entry_names_[index].state == EntryNames::State::read) {
        return entry_names_[index].names;
    }
    return names_in_text(index, read_entry(index));
}

void ReferenceScanner::scan_flow_files(
    const std::function<void(NameId, const std::string&)>& on_named,
    const std::function<void(NameId, const std::string&)>& on_wsdl) {
    // Points into the archive's path storage, which stays put for the whole scan.
    const std::string* first_flow = nullptr;
    for (std::size_t i = 0; i < archive_.entry_count(); ++i) {
        const std::string& path = archive_.path(i);
        if (!path.ends_with(".iflw")) {
            continue;
        }
        if (first_flow == nullptr) {
            first_flow = &path;
        }
        // A flow file that cannot be read fails the whole scan.
        for (const NameId id : names_in_text(i, archive_.read_searchable_text(i))) {
            on_named(id, path);
        }
    }
    // An archive without a flow file reports no WSDL at all.
    if (first_flow == nullptr) {
        return;
    }
    // A WSDL that lies in the archive counts as used by the first flow file, whether or not
    // a flow file names it.
    for (std::size_t i = 0; i < archive_.entry_count(); ++i) {
        const std::string& path = archive_.path(i);
        if (!path.ends_with(".wsdl")) {
            continue;
        }
        // The search runs over the WSDL entry's path, not its content. For example,
        // "src/main/resources/wsdl/Order.wsdl" yields "Order.wsdl" when that name is listed. Only
        // names ending in ".wsdl" are kept.
        scratch_.clear();
        name_search_.find_occurring(path, WideEncoding::none, scratch_);
        for (const NameId id : scratch_) {
            if (names_[id].ends_with(".wsdl")) {
                on_wsdl(id, *first_flow);
            }
        }
    }
}

FlowReferences ReferenceScanner::_find_used_resources_in_iflw() {
    FlowReferences result;
    scan_flow_files(
        [&](NameId id, const std::string& path) {
            result.used_resources.insert(names_[id]);
            result.referenced_in[names_[id]].push_back(path);
        },
        [&](NameId id, const std::string& first_flow) {
            const std::string& name = names_[id];
            // A WSDL that no flow file named gets just the first flow's path. One that is already
            // named gets that path appended only if missing.
            if (result.used_resources.insert(name).second) {
                result.referenced_in[name] = {first_flow};
            } else {
                auto& list = result.referenced_in[name];
                if (std::find(list.begin(), list.end(), first_flow) == list.end()) {
                    list.push_back(first_flow);
                }
            }
        });
    return result;
}

void ReferenceScanner::scan_schema_links(const LinkSink& sink) {
    static constexpr std::array<std::string_view, 1> kKeywords = {"schemaLocation"};
    std::vector<NameId> links;
    // Per-name flags that keep links unique within one entry. Only the flags that were set are
    // cleared afterwards, so the reset costs the number of links, not the number of names.
    std::vector<bool> linked(names_.size());
    for_each_entry(
        ".xsd", [&](std::size_t i, const std::string& path, const TextReadings& readings) {
            const std::string_view own_name = base_name(path);
            // nullopt for an entry that is not listed; then `id != own_id` is always true and no
            // link is dropped as a self-reference.
            const auto own_id = id_of(own_name);
            links.clear();
            const auto add_link = [&](NameId id) {
                if (id != own_id && !linked[id]) {
                    linked[id] = true;
                    links.push_back(id);
                }
            };
            const ReferenceCallback add_location = in_either_form([&](std::string_view value) {
                // Only the base name counts, so "../common/Types.xsd" links to "Types.xsd".
                if (const auto id = id_of(base_name(value))) {
                    add_link(*id);
                }
            });
            for (const std::string_view text : readings.all()) {
                find_quoted_values(text, kKeywords, KeywordCase::exact, add_location);
            }
            // Plain-text mentions of listed .xsd names also count, in addition to the
            // schemaLocation values.
            for (const NameId id : names_in_text(i, readings)) {
                if (names_[id].ends_with(".xsd")) {
                    add_link(id);
                }
            }
            for (const NameId id : links) {
                linked[id] = false;
            }
            if (!links.empty()) {
                sink(own_name, links);
            }
        });
}

void ReferenceScanner::scan_mapping_links(const LinkSink& sink) {
    static constexpr std::array<std::string_view, 5> kKeywords = {"schemaLocation", "location",
                                                                  "href", "resource", "path"};
    std::vector<NameId> links;
    std::vector<bool> linked(names_.size());
    for_each_entry(
        ".mmap", [&](std::size_t i, const std::string& path, const TextReadings& readings) {
            const std::string_view own_name = base_name(path);
            const auto own_id = id_of(own_name);
            links.clear();
            // One round per mapping: each related name is reported once, however often referenced.
            suffix_index_.start_round();
            const ReferenceCallback add_related = in_either_form([&](std::string_view reference) {
                // What counts as related is decided by suffix_index_. The names are collected into
                // links, and the round started above keeps repeats out.
                suffix_index_.collect_related(base_name(reference), links);
            });
            for (const std::string_view text : readings.all()) {
                find_quoted_values(text, kKeywords, KeywordCase::either, add_related);
                find_schema_element_texts(text, add_related);
            }
            if (own_id) {
                std::erase(links, *own_id);
                linked[*own_id] = true;  // keeps the text search below from adding it
            }
            for (const NameId id : links) {
                linked[id] = true;
            }
            for (const NameId id : names_in_text(i, readings)) {
                // Of the plain-text names, only those with a schema-like extension are added,
                // after the quoted and element-text references.
                if (!linked[id] && has_schema_like_extension(names_[id])) {
                    linked[id] = true;
                    links.push_back(id);
                }
            }
            for (const NameId id : links) {
                linked[id] = false;
            }
            if (own_id) {
                linked[*own_id] = false;
            }
            if (!links.empty()) {
                sink(own_name, links);
            }
        });
}

// A later entry with links under the same base name replaces an earlier one's set.
DependencyMap ReferenceScanner::dependency_map(void (ReferenceScanner::*scan)(const LinkSink&)) {
    DependencyMap map;
    (this->*scan)([&](std::string_view entry_name, std::span<const NameId> links) {
        // An entry without links never reaches the sink, so every stored set is non-empty.
        std::set<std::string>& stored = map[std::string(entry_name)];
        stored.clear();
        for (const NameId id : links) {
            stored.insert(names_[id]);
        }
    });
    return map;
}

DependencyMap ReferenceScanner::_find_xsd_dependencies() {
    return dependency_map(&ReferenceScanner::scan_schema_links);
}

DependencyMap ReferenceScanner::_find_mmap_dependencies() {
    return dependency_map(&ReferenceScanner::scan_mapping_links);
}

std::span<const std::size_t> ReferenceScanner::entries_of_resource(
    const std::string& resource_name) {
    // Every candidate has the resource's base name: one lookup finds them all, in archive
    // order.
    const auto found = entries_by_base_name_.find(base_name(resource_name));
    // kNoEntry marks both a base name with no entry and the end of a chain, so the walks below
    // need no separate empty check.
    const std::uint32_t first = found == entries_by_base_name_.end() ? kNoEntry : found->second;
    const auto first_with_path = [&](auto has_path) -> std::optional<std::size_t> {
        for (std::uint32_t i = first; i != kNoEntry; i = next_with_base_name_[i]) {
            if (has_path(archive_.path(i))) {
                return i;
            }
        }
        return std::nullopt;
    };
    std::optional<std::size_t> candidate =
        first_with_path([&](const std::string& path) { return path == resource_name; });
    if (!candidate) {
        candidate = first_with_path([&](const std::string& path) {
            return path.size() == kResourceFolder.size() + resource_name.size() &&
                   path.starts_with(kResourceFolder) && path.ends_with(resource_name);
        });
    }
    // The span returned views candidates_, which the next call overwrites.
    candidates_.clear();
    if (candidate) {
        candidates_.push_back(*candidate);
        return candidates_;
    }
    // Real flows keep each resource in a folder of its kind (script/, mapping/, xsd/, ...).
    for (std::uint32_t i = first; i != kNoEntry; i = next_with_base_name_[i]) {
        const std::string& path = archive_.path(i);
        // The fallback keeps every entry under the resource folder with the same base name, for
        // example both "src/main/resources/xsd/Types.xsd" and
        // "src/main/resources/mapping/Types.xsd".
        if (path.starts_with(kResourceFolder) && base_name(path) == resource_name) {
            candidates_.push_back(i);
        }
    }
    return candidates_;
}

void ReferenceScanner::_recursive_check(const std::string& resource_name,
                                        std::set<std::string>& used_resources,
                                        ReferenceLists& referenced_in,
                                        std::set<std::string>& additional_resources) {
    for_each_name_in_resource(resource_name, [&](NameId id) {
        const std::string& name = names_[id];
        // Only names that become used here join additional_resources. Each name's list gains
        // resource_name at most once, even when the name is found in several entries.
        if (used_resources.insert(name).second) {
            additional_resources.insert(name);
        }
        auto& list = referenced_in[name];
        if (std::find(list.begin(), list.end(), resource_name) == list.end()) {
            list.push_back(resource_name);
        }
    });
}

}  // namespace tarnwick
