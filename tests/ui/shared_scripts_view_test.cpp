// The flow's shared scripts in the analysis view and the table of the tenant's script
// collections, fed by a resolution of the real pair and the broken cases.
#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/ui/kept_picture.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/script_collections_table.h"
#include "ui/theme/theme.h"

namespace tarnwick {
namespace {

using Ids = std::vector<std::string>;

using testkit::keep_picture;

// The id is passed twice to the struct, and the references are wrapped with a `true` flag.
FlowSharedScripts flow(const std::string& package, const std::string& id,
                       std::vector<SharedScriptReference> references) {
    return {package, id, id, {std::move(references), true}};
}

// The flows cover four cases: two use a script that exists, one misspells the script name, and one
// names a collection the tenant lacks plus a collection whose script is not given.
const std::vector<FlowSharedScripts> kFlows = {
    flow("Recipes", "JMS_Flow", {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}),
    flow("Users", "Header_Copy", {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}),
    flow("Users", "Script_Typo", {{"SC_MPL_Utils", "MPLCustomHeaders.groovy"}}),
    flow("Users", "Retired_Collection",
         {{"SC_Retired", "Cleanup.groovy"}, {"SC_<b>Html</b>", std::nullopt}}),
};

// The tenant's only collection, holding two scripts, one of which no flow uses.
const std::vector<ScriptCollection> kCollections = {
    {"SharedScripts", "SC_MPL_Utils", "SC MPL_Utils", "1.0.0",
     Ids{"MPLAttachment.groovy", "MPLCustomHeader.groovy"}},
};

// The flag says whether every flow has been analysed, which decides if any script may be called
// unused.
SharedScriptResolution resolution(bool every_flow_analysed) {
    return resolve_shared_scripts(kCollections, true, kFlows, every_flow_analysed);
}

using Texts = std::vector<std::string>;

// Collects every column's text of one row, so a whole row can be compared at once.
Texts texts(const QTreeWidgetItem& item) {
    Texts list;
    for (int column = 0; column < item.columnCount(); ++column) {
        list.push_back(item.text(column).toStdString());
    }
    return list;
}

std::string text(const QTreeWidgetItem* item, int column = 0) {
    return item->text(column).toStdString();
}

// The table shows one row per tenant collection plus one group for missing collections. The
// collection row's usage count is 3, because JMS_Flow, Header_Copy and Script_Typo all name
// SC_MPL_Utils.
TEST(ScriptCollectionsTable, ShowsUseUnusedScriptsAndBrokenReferencesExpandableToTheFlows) {
    ScriptCollectionsTable table;
    table.resize(900, 420);
    table.show_resolution(resolution(true));
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_FALSE(table.accessibleName().isEmpty());

    ASSERT_EQ(table.topLevelItemCount(), 2);
    const QTreeWidgetItem& utils = *table.topLevelItem(0);
    EXPECT_EQ(texts(utils), (Texts{"SC MPL_Utils (SC_MPL_Utils)", "SharedScripts", "3 Artefakte",
                                   "MPLAttachment.groovy", "1"}));
    // A collection with broken references shows its broken count in the theme's danger colour.
    EXPECT_EQ(utils.foreground(ScriptCollectionsTable::broken_column).color(),
              QColor(Theme::DANGER));
    // Scripts with the flows using them, then the broken references with their flows.
    ASSERT_EQ(utils.childCount(), 3);
    const QTreeWidgetItem& attachment = *utils.child(0);
    EXPECT_EQ(text(&attachment, ScriptCollectionsTable::unused_column), "ungenutzt");
    EXPECT_EQ(attachment.childCount(), 0);
    const QTreeWidgetItem& header = *utils.child(1);
    EXPECT_EQ(text(&header, ScriptCollectionsTable::used_by_column), "2 Artefakte");
    ASSERT_EQ(header.childCount(), 2);
    EXPECT_EQ(text(header.child(0), 0), "JMS_Flow");
    EXPECT_EQ(text(header.child(1), 0), "Header_Copy");
    const QTreeWidgetItem& broken = *utils.child(2);
    ASSERT_EQ(broken.childCount(), 1);
    EXPECT_EQ(texts(*broken.child(0)),
              (Texts{"Script_Typo → MPLCustomHeaders.groovy", "", "", "", "Skript fehlt"}));

    // Collections the tenant lacks, each with the flows naming it; tenant text stays text.
    const QTreeWidgetItem& missing = *table.topLevelItem(1);
    EXPECT_EQ(text(&missing, 0), "Fehlende Script Collections");
    ASSERT_EQ(missing.childCount(), 2);
    // Missing collections are sorted by name, and '<' sorts before 'R', so the markup name comes
    // first, shown literally.
    EXPECT_EQ(text(missing.child(0), 0), "SC_<b>Html</b>");
    EXPECT_EQ(text(missing.child(1), 0), "SC_Retired");
    EXPECT_EQ(text(missing.child(1)->child(0), 0), "Retired_Collection → Cleanup.groovy");

    // Everything is expanded before the picture is kept, so the picture shows the flow rows too.
    table.expandAll();
    keep_picture(table, "script-collections-table.png");

    // Until every flow is analysed nothing is called unused.
    table.show_resolution(resolution(false));
    EXPECT_EQ(text(table.topLevelItem(0), ScriptCollectionsTable::unused_column),
              "noch nicht bekannt");
    EXPECT_EQ(text(table.topLevelItem(0)->child(0), ScriptCollectionsTable::unused_column), "");
}

TEST(SharedScriptsSection, TheAnalysisViewListsTheFlowsSharedScriptsInTheThemesColours) {
    AnalysisPanel panel;
    panel.resize(1000, 800);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const IntegrationDesigntimeArtifact artifact(
        Json{{"Id", "Retired_Collection"}, {"Version", "1.0.0"}, {"Name", "Retired Collection"}});
    ResourceUsage usage;
    // The flow's references with the existing script put in front, so the panel shows three rows.
    usage.shared_scripts = kFlows[3].references;
    usage.shared_scripts.references.insert(usage.shared_scripts.references.begin(),
                                           {"SC_MPL_Utils", "MPLCustomHeader.groovy"});
    // Flushes deferred deletions before looking up the tree, so a tree replaced by a later
    // `show_analysis` is not found in place of the new one. Returns no rows if the tree is
    // missing.
    const auto tree_rows = [&panel] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* tree = panel.findChild<QTreeWidget*>(QStringLiteral("sharedScriptsTree"));
        std::vector<Texts> rows;
        for (int row = 0; tree != nullptr && row < tree->topLevelItemCount(); ++row) {
            rows.push_back(texts(*tree->topLevelItem(row)));
        }
        return rows;
    };

    // Not resolved yet: every status unknown.
    panel.show_analysis(artifact, {}, usage);
    const auto unresolved = tree_rows();
    ASSERT_EQ(unresolved.size(), 3u);
    EXPECT_EQ(unresolved[0][2], "unbekannt");

    // The resolution built from `kFlows` does not know the reference that was put in front. Its
    // status is added under the flow's id, so the panel finds it.
    auto resolved = std::make_shared<SharedScriptResolution>(resolution(true));
    resolved->flows["Retired_Collection"].insert(
        resolved->flows["Retired_Collection"].begin(),
        {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}, SharedScriptStatus::found});
    // The view shown takes the statuses as they come.
    panel.set_shared_script_resolution(resolved);
    EXPECT_EQ(tree_rows()[0][2], "gefunden");
    panel.show_analysis(artifact, {}, usage);
    EXPECT_EQ(tree_rows(),
              (std::vector<Texts>{
                  {"SC_MPL_Utils", "MPLCustomHeader.groovy", "gefunden"},
                  {"SC_Retired", "Cleanup.groovy", "Script Collection fehlt"},
                  {"SC_<b>Html</b>", "(nur im Manifest verlangt)", "Script Collection fehlt"}}));
    auto* tree = panel.findChild<QTreeWidget*>(QStringLiteral("sharedScriptsTree"));
    EXPECT_EQ(tree->topLevelItem(0)->foreground(2).color(), QColor(Theme::SUCCESS));
    EXPECT_EQ(tree->topLevelItem(1)->foreground(2).color(), QColor(Theme::DANGER));
    EXPECT_FALSE(tree->accessibleName().isEmpty());
    // Lets pending layout and paint events run before the pictures are kept.
    QCoreApplication::processEvents();
    keep_picture(*panel.findChild<QWidget*>(QStringLiteral("sharedScriptsSection")),
                 "shared-scripts-section.png");
    keep_picture(panel, "analysis-view-with-shared-scripts.png");
}

}  // namespace
}  // namespace tarnwick
