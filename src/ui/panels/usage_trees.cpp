#include "ui/panels/usage_trees.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace tarnwick {

namespace {

using NameLinks = std::map<std::string, std::set<std::string>>;

// Names numbered in ascending order, so that children kept in ascending index order are also in
// ascending name order.
struct NameGraph {
    std::vector<std::string> names;
    std::vector<std::vector<std::size_t>> children;

    explicit NameGraph(const NameLinks& links) {
        std::set<std::string> all;
        for (const auto& [parent, kids] : links) {
            all.insert(parent);
            all.insert(kids.begin(), kids.end());
        }
        names.assign(all.begin(), all.end());
        children.resize(names.size());
        for (const auto& [parent, kids] : links) {
            auto& list = children[index_of(parent)];
            for (const std::string& kid : kids) {
                list.push_back(index_of(kid));
            }
        }
    }

    std::size_t index_of(const std::string& name) const {
        return static_cast<std::size_t>(std::lower_bound(names.begin(), names.end(), name) -
                                        names.begin());
    }
};

std::string without_resource_folder(std::string_view path) {
    static constexpr std::string_view kFolder = "src/main/resources/";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = path.find(kFolder); at != std::string_view::npos;
         at = path.find(kFolder, from)) {
        result.append(path.substr(from, at - from));
        from = at + kFolder.size();
    }
    result.append(path.substr(from));
    return result;
}

// Walks every root depth first. A name gets children only when it does not stand higher on the
// same path already, so every walk ends; the set of names on the current path is kept as marks
// that are set on entering a name and cleared on leaving it. Every root is shown, whatever lies
// below the roots before it: the item limit applies to what lies below the roots.
class PathWalk {
public:
    PathWalk(const NameGraph& graph, const TreeLimits& limits, bool strip_root_folder)
        : graph_(graph),
          limits_(limits),
          strip_root_folder_(strip_root_folder),
          on_path_(graph.names.size(), false) {}

    UsageTree run(const std::vector<std::string>& roots) {
        roots_to_come_ = roots.size();
        for (const std::string& root : roots) {
            --roots_to_come_;
            visit(graph_.index_of(root), 0);
            while (!stack_.empty()) {
                Frame& top = stack_.back();
                const std::vector<std::size_t>& kids = graph_.children[top.node];
                if (!stopped_ && top.next_child < kids.size()) {
                    const std::size_t kid = kids[top.next_child++];
                    visit(kid, stack_.size());
                } else {
                    on_path_[top.node] = false;
                    stack_.pop_back();
                }
            }
        }
        return std::move(tree_);
    }

private:
    struct Frame {
        std::size_t node;
        std::size_t next_child;
    };

    void visit(std::size_t node, std::size_t depth) {
        // The roots still to come keep their places.
        if (depth == 0 || tree_.items.size() + roots_to_come_ < limits_.max_items) {
            const std::string& name = graph_.names[node];
            const bool strip = strip_root_folder_ && depth == 0;
            tree_.items.push_back({depth, name, strip ? without_resource_folder(name) : name});
        } else if (tree_.omitted_paths < limits_.max_counted_omissions) {
            ++tree_.omitted_paths;
        } else {
            tree_.omissions_uncounted = true;
            stopped_ = true;
            return;
        }
        if (!stopped_ && !on_path_[node]) {
            on_path_[node] = true;
            stack_.push_back({node, 0});
        }
    }

    const NameGraph& graph_;
    const TreeLimits& limits_;
    const bool strip_root_folder_;
    std::vector<bool> on_path_;
    std::vector<Frame> stack_;
    UsageTree tree_;
    std::size_t roots_to_come_ = 0;
    bool stopped_ = false;
};

NameLinks unused_links(const ResourceUsage& usage) {
    NameLinks links(usage.unused_dependencies.begin(), usage.unused_dependencies.end());
    for (const std::string& name : usage.unused_resources) {
        links[name];
    }
    return links;
}

// Source -> the resources that list it as referencing them.
NameLinks inverted_references(const ResourceUsage& usage) {
    NameLinks links;
    for (const auto& [resource, sources] : usage.referenced_in) {
        for (const std::string& source : sources) {
            links[source].insert(resource);
        }
    }
    return links;
}

// The sources that are flow files; failing that those nothing references; failing that all.
std::vector<std::string> roots_of_inverted(const NameLinks& inverted, const ResourceUsage& usage) {
    std::vector<std::string> flow_files;
    std::vector<std::string> unreferenced;
    std::vector<std::string> all;
    for (const auto& [source, resources] : inverted) {
        all.push_back(source);
        if (std::string_view(source).ends_with(".iflw")) {
            flow_files.push_back(source);
        }
        if (!usage.referenced_in.contains(source)) {
            unreferenced.push_back(source);
        }
    }
    if (!flow_files.empty()) {
        return flow_files;
    }
    return unreferenced.empty() ? all : unreferenced;
}

}  // namespace

std::vector<std::string> unused_tree_roots(const ResourceUsage& usage) {
    std::set<std::string> dependencies;
    for (const auto& [name, depends_on] : usage.unused_dependencies) {
        dependencies.insert(depends_on.begin(), depends_on.end());
    }
    std::vector<std::string> roots;
    std::ranges::copy_if(usage.unused_resources, std::back_inserter(roots),
                         [&](const std::string& name) { return !dependencies.contains(name); });
    if (roots.empty()) {
        roots.assign(usage.unused_resources.begin(), usage.unused_resources.end());
        return roots;
    }
    // A group that only depends on itself (a cycle) lies below none of those roots; its first
    // name stands as a root of its own, so that every removable resource shows.
    std::set<std::string> reached;
    const auto reach = [&](std::vector<std::string> start) {
        while (!start.empty()) {
            std::string name = std::move(start.back());
            start.pop_back();
            if (!reached.insert(name).second) {
                continue;
            }
            if (const auto found = usage.unused_dependencies.find(name);
                found != usage.unused_dependencies.end()) {
                start.insert(start.end(), found->second.begin(), found->second.end());
            }
        }
    };
    reach(roots);
    for (const std::string& name : usage.unused_resources) {
        if (!reached.contains(name)) {
            roots.push_back(name);
            reach({name});
        }
    }
    std::ranges::sort(roots);
    return roots;
}

std::vector<std::string> dependency_tree_roots(const ResourceUsage& usage) {
    return roots_of_inverted(inverted_references(usage), usage);
}

UsageTree build_unused_tree(const ResourceUsage& usage, const TreeLimits& limits) {
    const NameGraph graph(unused_links(usage));
    return PathWalk(graph, limits, false).run(unused_tree_roots(usage));
}

UsageTree build_dependency_tree(const ResourceUsage& usage, const TreeLimits& limits) {
    const NameLinks inverted = inverted_references(usage);
    const NameGraph graph(inverted);
    return PathWalk(graph, limits, true).run(roots_of_inverted(inverted, usage));
}

int usage_tree_height(std::size_t item_count) {
    constexpr std::size_t kRowHeight = 28;
    constexpr std::size_t kFrame = 20;
    constexpr std::size_t kMaxHeight = (1U << 24) - 1;  // the largest height a widget takes
    const std::size_t rows_fitting = (kMaxHeight - kFrame) / kRowHeight;
    return static_cast<int>(std::min(item_count, rows_fitting) * kRowHeight + kFrame);
}

QString omitted_paths_text(const UsageTree& tree) {
    const QString count = QLocale().toString(static_cast<qulonglong>(tree.omitted_paths));
    if (tree.omissions_uncounted) {
        return QCoreApplication::translate("UsageTrees", "… mehr als %1 weitere Pfade ausgelassen")
            .arg(count);
    }
    if (tree.omitted_paths == 1) {
        return QCoreApplication::translate("UsageTrees", "… 1 weiterer Pfad ausgelassen");
    }
    return QCoreApplication::translate("UsageTrees", "… %1 weitere Pfade ausgelassen").arg(count);
}

}  // namespace tarnwick
