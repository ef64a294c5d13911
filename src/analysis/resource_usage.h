#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/flow_archive.h"
#include "analysis/shared_script_references.h"

namespace tarnwick {

// Which of a flow's listed resources are used, and who links to whom.
struct ResourceUsage {
    // Disjoint; together exactly the listed resource names.
    std::set<std::string> used_resources;
    std::set<std::string> unused_resources;
    // Used resource name -> flow file paths and resource names that reference it, in the
    // order they were recorded.
    std::map<std::string, std::vector<std::string>> referenced_in;
    // Unused resource name -> the unused resources its schema or mapping entry depends on.
    // Only non-empty sets are stored.
    std::map<std::string, std::set<std::string>> unused_dependencies;
    // Unused resource name -> the uncompressed size of its archive entry in bytes; 0 for a name
    // the archive does not hold.
    std::map<std::string, std::uint64_t> unused_sizes;
    // The script collections the flow uses. They take no part in the usage of its own
    // resources: a local script named like a collection script counts as the flow names it.
    SharedScriptReferences shared_scripts;
};

// The bytes the unused resources take in the archive, uncompressed.
inline std::uint64_t unused_bytes(const ResourceUsage& usage) {
    std::uint64_t total = 0;
    for (const auto& [name, size] : usage.unused_sizes) {
        total += size;
    }
    return total;
}

// Scans a flow archive (the ZIP bytes as downloaded) for references to the listed resources and
// computes the usage closure. Throws tarnwick::Error when the archive cannot be read, when a
// flow file is not UTF-8, and when an entry that the scan looks at cannot be opened, cannot be
// read in full or inflates to more than `max_entry_size` bytes: what a skipped entry references
// would be reported unused. Other entries in another encoding are decoded and searched.
ResourceUsage analyze_resource_usage(std::string_view archive_bytes,
                                     const std::set<std::string>& resource_names,
                                     std::size_t max_entry_size = kMaxEntrySize);

}  // namespace tarnwick
