#include "analysis/resource_usage.h"

#include "analysis/flow_archive.h"
#include "analysis/reference_scanner.h"

namespace tarnwick {
namespace {

// Gives every name in `dependencies` that is not used yet the reference list [linking] and
// queues it for its own examination. Names already used keep their lists unchanged.
void adopt_dependencies(const DependencyMap& map, const std::string& linking,
                        std::set<std::string>& used, ReferenceLists& referenced_in,
                        std::set<std::string>& work) {
    const auto found = map.find(linking);
    if (found == map.end()) {
        return;
    }
    for (const std::string& dependency : found->second) {
        if (used.insert(dependency).second) {
            work.insert(dependency);
            referenced_in[dependency] = {linking};
        }
    }
}

void add_unused_links(const DependencyMap& map, const std::string& name,
                      const std::set<std::string>& unused, std::set<std::string>& links) {
    const auto found = map.find(name);
    if (found == map.end()) {
        return;
    }
    for (const std::string& dependency : found->second) {
        if (unused.contains(dependency)) {
            links.insert(dependency);
        }
    }
}

}  // namespace

ResourceUsage analyze_resource_usage(std::string_view archive_bytes,
                                     const std::set<std::string>& resource_names,
                                     std::size_t max_entry_size) {
    FlowArchive archive(archive_bytes, max_entry_size);
    ReferenceScanner scanner(archive, resource_names);

    auto [used, referenced_in] = scanner._find_used_resources_in_iflw();
    for (const std::string& name : resource_names) {
        if (name.ends_with(".jar")) {
            used.insert(name);
        }
    }
    const DependencyMap schema_links = scanner._find_xsd_dependencies();
    const DependencyMap mapping_links = scanner._find_mmap_dependencies();

    // Every used name passes through the work set exactly once: it enters when it first
    // becomes used, and nothing ever leaves the used set.
    std::set<std::string> work = used;
    while (!work.empty()) {
        const std::string resource_to_check = std::move(work.extract(work.begin()).value());
        scanner._recursive_check(resource_to_check, used, referenced_in, work);
        adopt_dependencies(schema_links, resource_to_check, used, referenced_in, work);
        adopt_dependencies(mapping_links, resource_to_check, used, referenced_in, work);
    }

    ResourceUsage usage;
    for (const std::string& name : resource_names) {
        if (!used.contains(name)) {
            usage.unused_resources.insert(name);
        }
    }
    for (const std::string& name : usage.unused_resources) {
        std::set<std::string> links;
        add_unused_links(mapping_links, name, usage.unused_resources, links);
        add_unused_links(schema_links, name, usage.unused_resources, links);
        if (!links.empty()) {
            usage.unused_dependencies.emplace(name, std::move(links));
        }
    }
    usage.used_resources = std::move(used);
    usage.referenced_in = std::move(referenced_in);
    return usage;
}

}  // namespace tarnwick
