#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

#include "analysis/resource_usage.h"

namespace tarnwick {

// How far one tree is built. A resource stands once for every path that leads to it, so densely
// linked resources give exponentially many items. Every root is shown; below the roots, past
// `max_items` items in all the walk only counts the paths it leaves out, and past
// `max_counted_omissions` it stops counting.
struct TreeLimits {
    std::size_t max_items = 2000;
    std::size_t max_counted_omissions = 100000;
};

// One item of a tree, in pre-order: roots at depth 0, each child one deeper than its parent.
struct UsageTreeItem {
    std::size_t depth = 0;
    std::string name;  // the full name; it chooses the icon
    std::string text;  // what the item shows
};

struct UsageTree {
    std::vector<UsageTreeItem> items;
    // Paths (items) beyond the item limit. When `omissions_uncounted` is set, counting stopped
    // at this number and there are more.
    std::size_t omitted_paths = 0;
    bool omissions_uncounted = false;

    bool truncated() const { return omitted_paths > 0; }
    // The items a tree widget shows: the built ones and, when truncated, one closing note.
    std::size_t item_count() const { return items.size() + (truncated() ? 1 : 0); }
};

// Removable resources: the unused ones that no unused resource depends on, or all unused ones
// when every one is a dependency (a cycle); a cycle below none of the others adds its first
// name. Ascending by code point.
std::vector<std::string> unused_tree_roots(const ResourceUsage& usage);

// Dependency tree: the referencing sources that are flow files (".iflw"); failing that the
// sources nothing references; failing that every source. Ascending by code point.
std::vector<std::string> dependency_tree_roots(const ResourceUsage& usage);

// Each unused root with the unused resources it depends on beneath it, recursively.
UsageTree build_unused_tree(const ResourceUsage& usage, const TreeLimits& limits = {});

// Each root source with the resources it references beneath it, recursively; roots show their
// path without the "src/main/resources/" folder.
UsageTree build_dependency_tree(const ResourceUsage& usage, const TreeLimits& limits = {});

// The fixed height of a tree widget: 28 px per item on every level, plus 20 px.
int usage_tree_height(std::size_t item_count);

// The closing note of a truncated tree, e.g. "… 1.234 weitere Pfade ausgelassen".
QString omitted_paths_text(const UsageTree& tree);

}  // namespace tarnwick
