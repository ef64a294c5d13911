/*
 * Checks the two trees built from ResourceUsage: one of removable resources and one of what
 * references what. outline() flattens a tree's items into indented text, so each case compares a
 * single string. The cases also check the chosen roots and the height from usage_tree_height. For
 * large or dense input they check the item limit and the German note on paths left out. TreeLimits
 * takes the item limit first and the limit on counting omitted paths second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/panels/usage_trees.h"
#include "usage_fixtures.h"

namespace tarnwick {
namespace {

using namespace usage_fixtures;

// One line per item, indented two spaces per level.
std::string outline(const UsageTree& tree) {
    std::string text;
    for (const UsageTreeItem& item : tree.items) {
        // Depth 2 gives four spaces, so in the cycle case a.xsd, b.xsd and a.xsd again at depths
        // 0, 1 and 2 read as three indented lines.
        text += std::string(2 * item.depth, ' ') + item.text + "\n";
    }
    return text;
}

TEST(UsageTrees, RemovableResourcesTree) {
    struct Case {
        const char* label;
        ResourceUsage usage;
        std::vector<std::string> roots;
        std::string outline;
        int height;
    };
    // Heights follow item count times 28 plus 20: no items give 20, three give 104, four give 132
    // and six give 188.
    const Case cases[] = {
        {"nothing unused", unused({}), {}, "", 20},
        {"a depends on b; c alone",
         unused({"a.xsd", "b.xsd", "c.groovy"}, {{"a.xsd", {"b.xsd"}}}),
         {"a.xsd", "c.groovy"},
         "a.xsd\n  b.xsd\nc.groovy\n",
         104},
        {"a cycle makes every resource a root, each shown once more as a leaf",
         unused({"a.xsd", "b.xsd"}, {{"a.xsd", {"b.xsd"}}, {"b.xsd", {"a.xsd"}}}),
         {"a.xsd", "b.xsd"},
         "a.xsd\n  b.xsd\n    a.xsd\nb.xsd\n  a.xsd\n    b.xsd\n",
         188},
        {"a shared dependency stands under each parent",
         unused({"m.mmap", "s.xsd", "t.xsd"},
                {{"m.mmap", {"s.xsd", "t.xsd"}}, {"s.xsd", {"t.xsd"}}}),
         {"m.mmap"},
         "m.mmap\n  s.xsd\n    t.xsd\n  t.xsd\n",
         132},
        {"a cycle below none of the roots shows under its first name",
         unused({"a.xsd", "x.xsd", "y.xsd"}, {{"x.xsd", {"y.xsd"}}, {"y.xsd", {"x.xsd"}}}),
         {"a.xsd", "x.xsd"},
         "a.xsd\nx.xsd\n  y.xsd\n    x.xsd\n",
         132},
        {"roots and children ascend by code point, not by locale",
         unused({"\xC3\x84.xsd", "a.xsd", "Z.mmap", "z.xsd", "B.xsd"},
                {{"Z.mmap", {"z.xsd", "B.xsd"}}}),
         {"Z.mmap", "a.xsd", "\xC3\x84.xsd"},
         "Z.mmap\n  B.xsd\n  z.xsd\na.xsd\n\xC3\x84.xsd\n",
         160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unused_tree_roots(c.usage), c.roots) << c.label;
        const UsageTree tree = build_unused_tree(c.usage);
        EXPECT_EQ(outline(tree), c.outline) << c.label;
        EXPECT_FALSE(tree.truncated()) << c.label;
        EXPECT_EQ(usage_tree_height(tree.item_count()), c.height) << c.label;
    }
}

TEST(UsageTrees, DependencyTree) {
    struct Case {
        const char* label;
        ResourceUsage usage;
        std::vector<std::string> roots;
        std::string outline;
    };
    // Here referenced_in maps each resource to the sources that reference it. Roots are the
    // sources ending in .iflw if there are any, otherwise the sources nobody references, otherwise
    // every source. The shown text drops src/main/resources/ once, so
    // src/main/src/main/resources/resources/F.iflw loses the middle copy and reads
    // src/main/resources/F.iflw.
    const Case cases[] = {
        {"the flow file is the root, shown without the resource folder",
         referenced({{"x.groovy", {"src/main/resources/flow/Main.iflw"}}, {"y.xsd", {"x.groovy"}}}),
         {"src/main/resources/flow/Main.iflw"},
         "flow/Main.iflw\n  x.groovy\n    y.xsd\n"},
        {"only flow files are roots while there is one, even beside unreferenced sources",
         referenced({{"x.groovy", {"src/main/resources/A.iflw"}},
                     {"y.xsd", {"x.groovy", "src/main/resources/B.iflw", "x.groovy"}},
                     {"z.js", {"orphan.groovy"}}}),
         {"src/main/resources/A.iflw", "src/main/resources/B.iflw"},
         "A.iflw\n  x.groovy\n    y.xsd\nB.iflw\n  y.xsd\n"},
        {"without a flow file the unreferenced sources are roots",
         referenced({{"q.xsd", {"p.mmap"}}}),
         {"p.mmap"},
         "p.mmap\n  q.xsd\n"},
        {"the flow extension is matched case-sensitively",
         referenced({{"q.xsd", {"Main.IFLW"}}}),
         {"Main.IFLW"},
         "Main.IFLW\n  q.xsd\n"},
        {"when every source is referenced, all sources are roots",
         referenced({{"a.groovy", {"b.groovy"}}, {"b.groovy", {"a.groovy"}}}),
         {"a.groovy", "b.groovy"},
         "a.groovy\n  b.groovy\n    a.groovy\nb.groovy\n  a.groovy\n    b.groovy\n"},
        {"the folder is removed wherever it stands in a root, in one pass",
         referenced({{"q.xsd", {"src/main/src/main/resources/resources/F.iflw"}}}),
         {"src/main/src/main/resources/resources/F.iflw"},
         "src/main/resources/F.iflw\n  q.xsd\n"},
        {"nothing referenced", referenced({}), {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dependency_tree_roots(c.usage), c.roots) << c.label;
        const UsageTree tree = build_dependency_tree(c.usage);
        EXPECT_EQ(outline(tree), c.outline) << c.label;
        // The item name keeps the full root path even though its text is shortened, and the icon
        // is chosen from that name.
        if (!tree.items.empty()) {
            EXPECT_EQ(tree.items.front().name, c.roots.front()) << c.label << ": icon name";
        }
    }
}

// Twenty resources that all depend on one another give far more paths than the default limits
// allow. Building stops at 2000 items and counting at 100000 omitted paths, and the note row makes
// 2001, so the height is 2001 times 28 plus 20.
TEST(UsageTrees, DenseGraphsStopAtTheItemLimit) {
    const UsageTree trees[] = {build_unused_tree(dense_unused(20)),
                               build_dependency_tree(dense_referenced(20))};
    for (const UsageTree& tree : trees) {
        ASSERT_EQ(tree.items.size(), 2000u);
        EXPECT_TRUE(tree.omissions_uncounted);
        EXPECT_EQ(tree.omitted_paths, 100000u);
        EXPECT_EQ(tree.item_count(), 2001u);
        EXPECT_EQ(usage_tree_height(tree.item_count()), 2001 * 28 + 20);
        EXPECT_EQ(omitted_paths_text(tree),
                  QStringLiteral("… mehr als 100.000 weitere Pfade ausgelassen"));
    }
    // Depth first, ascending; a name already on the path stands as a leaf (r100 under r101).
    const std::vector<std::pair<std::string, std::size_t>> first_items{
        {"r100.xsd", 0}, {"r101.xsd", 1}, {"r100.xsd", 2}, {"r102.xsd", 2},
        {"r100.xsd", 3}, {"r101.xsd", 3}, {"r103.xsd", 3}};
    // No resource is free of dependents, so r100, the first name, stands as the root. Under r101
    // the name r100 is already on the path, so it appears as a leaf without children.
    for (std::size_t i = 0; i < first_items.size(); ++i) {
        EXPECT_EQ(trees[0].items[i].name, first_items[i].first) << i;
        EXPECT_EQ(trees[0].items[i].depth, first_items[i].second) << i;
    }
}

TEST(UsageTrees, EveryRootShowsWhateverTheRootsBeforeItHoldBelow) {
    // The twelve dense resources all lie under a.xsd, and that root and z.groovy are the only
    // roots.
    ResourceUsage usage = dense_unused(12);
    usage.unused_resources.insert("a.xsd");
    usage.unused_dependencies["a.xsd"] = {"r100.xsd", "r101.xsd"};
    usage.unused_resources.insert("z.groovy");
    for (const TreeLimits limits : {TreeLimits{}, TreeLimits{50, 10}, TreeLimits{1, 5}}) {
        const UsageTree tree = build_unused_tree(usage, limits);
        std::vector<std::string> roots;
        for (const UsageTreeItem& item : tree.items) {
            if (item.depth == 0) {
                roots.push_back(item.name);
            }
        }
        EXPECT_EQ(roots, (std::vector<std::string>{"a.xsd", "z.groovy"})) << limits.max_items;
        // Both roots are emitted even past the limit, so a limit of 1 still yields 2 items, while
        // 50 yields exactly 50.
        EXPECT_EQ(tree.items.size(), std::max<std::size_t>(limits.max_items, 2))
            << "the limit applies below the roots";
        EXPECT_TRUE(tree.truncated());
    }
}

TEST(UsageTrees, CountsThePathsLeftOut) {
    // The cycle's full tree has six items. A limit of 6 fits; 5 leaves one path out and 4 leaves
    // two. With 2, four paths are left out: a counting limit of 3 stops early and says more than
    // 3, while 4 reaches the count exactly.
    const ResourceUsage cycle =
        unused({"a.xsd", "b.xsd"}, {{"a.xsd", {"b.xsd"}}, {"b.xsd", {"a.xsd"}}});
    std::set<std::string> many;
    for (int i = 0; i < 1299; ++i) {
        many.insert("n" + std::to_string(10000 + i) + ".groovy");
    }
    // One root above them all: every root shows, the limit applies below.
    ResourceUsage wide = unused(many, {{"a.groovy", many}});
    // a.groovy becomes the only root over 1299 children, giving 1300 items. A limit of 66 leaves
    // 1234 out, printed with a dot as the thousands separator.
    wide.unused_resources.insert("a.groovy");
    struct Case {
        const char* label;
        ResourceUsage usage;
        TreeLimits limits;
        std::size_t built;
        QString note;  // empty: not truncated
    };
    const Case cases[] = {
        {"fits exactly", cycle, {6, 10}, 6, QString()},
        {"one left out", cycle, {5, 10}, 5, QStringLiteral("… 1 weiterer Pfad ausgelassen")},
        {"two left out", cycle, {4, 10}, 4, QStringLiteral("… 2 weitere Pfade ausgelassen")},
        {"counting stops",
         cycle,
         {2, 3},
         2,
         QStringLiteral("… mehr als 3 weitere Pfade ausgelassen")},
        {"counting reaches its limit exactly",
         cycle,
         {2, 4},
         2,
         QStringLiteral("… 4 weitere Pfade ausgelassen")},
        {"German digit grouping",
         wide,
         {66, 100000},
         66,
         QStringLiteral("… 1.234 weitere Pfade ausgelassen")},
    };
    for (const Case& c : cases) {
        const UsageTree tree = build_unused_tree(c.usage, c.limits);
        EXPECT_EQ(tree.items.size(), c.built) << c.label;
        EXPECT_EQ(tree.truncated(), !c.note.isEmpty()) << c.label;
        // The truncation note counts as one extra row in item_count but is not among the items.
        EXPECT_EQ(tree.item_count(), c.built + (c.note.isEmpty() ? 0 : 1)) << c.label;
        if (tree.truncated()) {
            EXPECT_EQ(omitted_paths_text(tree), c.note) << c.label;
        }
    }
}

}  // namespace
}  // namespace tarnwick
