#include "analysis/resource_usage.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>

#include "analysis/flow_archive.h"
#include "analysis/reference_scanner.h"

namespace tarnwick {
namespace {

using NameId = ReferenceScanner::NameId;
// Per name id: the ids of the names that its schema or mapping entry links to, sorted.
using Links = std::vector<std::vector<NameId>>;

Links links_by_name(ReferenceScanner& scanner,
                    void (ReferenceScanner::*scan)(const ReferenceScanner::LinkSink&)) {
    Links links(scanner.names().size());
    (scanner.*scan)([&](std::string_view entry_name, std::span<const NameId> linked) {
        // Looked up by resource name: links of an entry that is not listed count for nothing.
        if (const auto id = scanner.id_of(entry_name)) {
            links[*id].assign(linked.begin(), linked.end());
            std::sort(links[*id].begin(), links[*id].end());
        }
    });
    return links;
}

// The usage closure over name ids. A reference list's entry is a listed name by its id, or a
// flow file path that is no listed name by the number of names plus its place in `paths_`.
class UsageClosure {
public:
    explicit UsageClosure(ReferenceScanner& scanner)
        : scanner_(scanner), names_(scanner.names()), used_(names_.size()), lists_(names_.size()) {}

    void scan_flow_files() {
        scanner_.scan_flow_files(
            [this](NameId id, const std::string& path) {
                used_[id] = true;
                lists_[id].push_back(source_of(path));
            },
            [this](NameId id, const std::string& first_flow) {
                const std::uint32_t source = source_of(first_flow);
                if (!used_[id]) {
                    used_[id] = true;
                    lists_[id] = {source};
                } else {
                    record(id, source);
                }
            });
    }

    void use_without_reference(NameId id) { used_[id] = true; }

    // Every used name passes through the work queue exactly once: it enters when it first
    // becomes used, and nothing ever leaves the used set. The smallest name is taken first.
    void close(const Links& schema_links, const Links& mapping_links) {
        for (NameId id = 0; id < names_.size(); ++id) {
            if (used_[id]) {
                work_.push(id);
            }
        }
        while (!work_.empty()) {
            const NameId checked = work_.top();
            work_.pop();
            scanner_.for_each_name_in_resource(names_[checked], [&](NameId id) {
                if (!used_[id]) {
                    used_[id] = true;
                    work_.push(id);
                }
                record(id, checked);
            });
            adopt(schema_links[checked], checked);
            adopt(mapping_links[checked], checked);
        }
    }

    ResourceUsage result(const Links& schema_links, const Links& mapping_links) const {
        ResourceUsage usage;
        for (NameId id = 0; id < names_.size(); ++id) {
            auto& set = used_[id] ? usage.used_resources : usage.unused_resources;
            set.insert(set.end(), names_[id]);
            if (!lists_[id].empty()) {
                std::vector<std::string>& list =
                    usage.referenced_in
                        .emplace_hint(usage.referenced_in.end(), names_[id],
                                      std::vector<std::string>{})
                        ->second;
                list.reserve(lists_[id].size());
                for (const std::uint32_t source : lists_[id]) {
                    list.push_back(source < names_.size() ? names_[source]
                                                          : paths_[source - names_.size()]);
                }
            }
        }
        std::vector<NameId> linked;
        for (NameId id = 0; id < names_.size(); ++id) {
            if (used_[id]) {
                continue;
            }
            linked.clear();
            std::set_union(mapping_links[id].begin(), mapping_links[id].end(),
                           schema_links[id].begin(), schema_links[id].end(),
                           std::back_inserter(linked));
            std::set<std::string> unused_links;
            for (const NameId link : linked) {
                if (!used_[link]) {
                    unused_links.insert(unused_links.end(), names_[link]);
                }
            }
            if (!unused_links.empty()) {
                usage.unused_dependencies.emplace_hint(usage.unused_dependencies.end(), names_[id],
                                                       std::move(unused_links));
            }
        }
        return usage;
    }

private:
    // A linked name that is not used yet gets the list [linking] and joins the work; names
    // already used keep their lists unchanged.
    void adopt(const std::vector<NameId>& links, NameId linking) {
        for (const NameId link : links) {
            if (!used_[link]) {
                used_[link] = true;
                work_.push(link);
                lists_[link] = {linking};
            }
        }
    }

    void record(NameId id, std::uint32_t source) {
        std::vector<std::uint32_t>& list = lists_[id];
        if (std::find(list.begin(), list.end(), source) == list.end()) {
            list.push_back(source);
        }
    }

    // A flow file's references all come with the same path: it is looked up once.
    std::uint32_t source_of(const std::string& path) {
        if (&path != last_path_) {
            last_path_ = &path;
            last_source_ = new_source_of(path);
        }
        return last_source_;
    }

    std::uint32_t new_source_of(const std::string& path) {
        if (const auto id = scanner_.id_of(path)) {
            return *id;
        }
        const auto known = std::find(paths_.begin(), paths_.end(), path);
        if (known == paths_.end()) {
            paths_.push_back(path);
            return static_cast<std::uint32_t>(names_.size() + paths_.size() - 1);
        }
        return static_cast<std::uint32_t>(names_.size() + (known - paths_.begin()));
    }

    ReferenceScanner& scanner_;
    const std::vector<std::string>& names_;
    std::vector<bool> used_;
    std::vector<std::vector<std::uint32_t>> lists_;
    std::vector<std::string> paths_;  // flow file paths named in lists
    const std::string* last_path_ = nullptr;
    std::uint32_t last_source_ = 0;
    std::priority_queue<NameId, std::vector<NameId>, std::greater<>> work_;
};

}  // namespace

ResourceUsage analyze_resource_usage(std::string_view archive_bytes,
                                     const std::set<std::string>& resource_names,
                                     std::size_t max_entry_size) {
    FlowArchive archive(archive_bytes, max_entry_size);
    ReferenceScanner scanner(archive, resource_names);
    UsageClosure closure(scanner);

    closure.scan_flow_files();
    for (NameId id = 0; id < scanner.names().size(); ++id) {
        if (scanner.names()[id].ends_with(".jar")) {
            closure.use_without_reference(id);
        }
    }
    const Links schema_links = links_by_name(scanner, &ReferenceScanner::scan_schema_links);
    const Links mapping_links = links_by_name(scanner, &ReferenceScanner::scan_mapping_links);
    closure.close(schema_links, mapping_links);
    ResourceUsage usage = closure.result(schema_links, mapping_links);
    for (const std::string& name : usage.unused_resources) {
        usage.unused_sizes.emplace_hint(usage.unused_sizes.end(), name,
                                        scanner.entry_size_of_resource(name));
    }
    return usage;
}

}  // namespace tarnwick
