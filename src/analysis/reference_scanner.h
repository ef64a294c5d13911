#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/encoded_name_search.h"
#include "analysis/flow_archive.h"
#include "analysis/reference_patterns.h"
#include "analysis/suffix_index.h"

namespace tarnwick {

// Resource name -> the flow file paths and resource names that reference it, in recording order.
using ReferenceLists = std::map<std::string, std::vector<std::string>>;
// Base name of a schema or mapping entry -> the resource names it depends on (never empty).
using DependencyMap = std::map<std::string, std::set<std::string>>;

struct FlowReferences {
    std::set<std::string> used_resources;
    ReferenceLists referenced_in;
};

// The text after the last '/', the whole path without one, empty for a path ending in '/'.
std::string_view base_name(std::string_view path);

// The four reference scanners over one flow archive and one set of listed resource names.
// The names are indexed once, and each entry's text is inflated and searched at most once per
// scanner object, however many scanners look at it.
class ReferenceScanner {
public:
    using NameId = EncodedNameSearch::NameId;
    // Called with the base name of a schema or mapping entry and the names it links to, for
    // every such entry with links, in archive order.
    using LinkSink = std::function<void(std::string_view entry_name, std::span<const NameId>)>;

    // Both arguments must outlive the scanner.
    ReferenceScanner(FlowArchive& archive, const std::set<std::string>& resource_names);

    // The resources that flow files name, and those that lie in the archive as WSDL files.
    // Throws when a flow file cannot be read or is not UTF-8.
    FlowReferences _find_used_resources_in_iflw();
    // Schema entries' links (schemaLocation values and .xsd names in the text), by base name.
    DependencyMap _find_xsd_dependencies();
    // Mapping entries' links (six reference forms and schema-like names), by base name.
    DependencyMap _find_mmap_dependencies();
    // Reads the archive entry (or entries) of `resource_name` and records every listed name in
    // its text as used and referenced by it; newly used names join `additional_resources`.
    void _recursive_check(const std::string& resource_name, std::set<std::string>& used_resources,
                          ReferenceLists& referenced_in,
                          std::set<std::string>& additional_resources);

    // The same scans by name id, for callers that keep their own tables: the listed names in
    // sorted order, a name's id being its position.
    const std::vector<std::string>& names() const { return names_; }
    std::optional<NameId> id_of(std::string_view name) const;
    // Calls on_named(id, path) for every listed name that a flow file names, flow file by flow
    // file, then on_wsdl(id, first flow file's path) for every listed WSDL lying in the
    // archive. Throws like _find_used_resources_in_iflw.
    void scan_flow_files(const std::function<void(NameId, const std::string&)>& on_named,
                         const std::function<void(NameId, const std::string&)>& on_wsdl);
    void scan_schema_links(const LinkSink& sink);
    void scan_mapping_links(const LinkSink& sink);
    // The uncompressed size of the entry a recursive check of the resource reads first; 0 when
    // the archive holds none.
    std::uint64_t entry_size_of_resource(const std::string& resource_name) {
        const std::span<const std::size_t> entries = entries_of_resource(resource_name);
        return entries.empty() ? 0 : archive_.entry_size(entries.front());
    }
    // Calls visit(id) for every listed name other than the resource itself in the text of the
    // resource's entry or entries, possibly more than once.
    template <typename Visit>
    void for_each_name_in_resource(const std::string& resource_name, Visit visit) {
        for (const std::size_t index : entries_of_resource(resource_name)) {
            for (const NameId id : names_in_entry(index)) {
                if (names_[id] != resource_name) {
                    visit(id);
                }
            }
        }
    }

private:
    struct EntryNames {
        enum class State : std::uint8_t { not_read, read } state = State::not_read;
        std::vector<NameId> names;
    };

    // The entry's readings (TextReadings). Throws when the entry cannot be opened or read in
    // full: a skipped entry would hide its references.
    const TextReadings& read_entry(std::size_t index);
    // Calls visit(index, path, readings) for every entry whose path ends in `suffix`, in archive
    // order.
    template <typename Visit>
    void for_each_entry(std::string_view suffix, Visit visit) {
        for (std::size_t i = 0; i < archive_.entry_count(); ++i) {
            const std::string& path = archive_.path(i);
            if (path.ends_with(suffix)) {
                visit(i, path, read_entry(i));
            }
        }
    }
    // The listed names occurring in any reading just read from the entry, searched once per
    // entry.
    const std::vector<NameId>& names_in_text(std::size_t index, const TextReadings& readings);
    // Wraps `on_value` so that it also gets each value read as Windows-1252 where that reads
    // otherwise: a quoted reference names a resource in either byte form.
    ReferenceCallback in_either_form(ReferenceCallback on_value);
    // The listed names occurring in the entry, read at most once.
    const std::vector<NameId>& names_in_entry(std::size_t index);
    // The entries that a recursive check of the resource reads, in archive order.
    std::span<const std::size_t> entries_of_resource(const std::string& resource_name);
    DependencyMap dependency_map(void (ReferenceScanner::*scan)(const LinkSink&));

    FlowArchive& archive_;
    std::vector<std::string> names_;  // sorted; a name's id is its index
    std::unordered_map<std::string_view, NameId> ids_;
    ByteTrie reversed_names_;
    EncodedNameSearch name_search_;
    std::string value_as_windows1252_;
    SuffixIndex suffix_index_;
    std::vector<EntryNames> entry_names_;
    std::vector<NameId> scratch_;
    std::vector<std::size_t> candidates_;  // the last entries_of_resource result
    // Every entry by base name: the first in archive order, and from each the next.
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;
    std::unordered_map<std::string_view, std::uint32_t> entries_by_base_name_;
    std::vector<std::uint32_t> next_with_base_name_;
};

}  // namespace tarnwick
