#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
};

// Scans a flow archive (the ZIP bytes as downloaded) for references to the listed resources and
// computes the usage closure. Throws tarnwick::Error when the archive or a flow file cannot be
// read; entries of other kinds that cannot be read in full are skipped.
ResourceUsage analyze_resource_usage(std::string_view archive_bytes,
                                     const std::set<std::string>& resource_names);

}  // namespace tarnwick
