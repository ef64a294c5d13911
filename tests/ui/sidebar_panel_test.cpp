/*
 * Drives the sidebar panel and its status-icon helper through their public members, using real key
 * and mouse events. Small builders make package and artifact records from JSON. Two readers list
 * either every row text or only the rows not hidden. Marks holds the three mark sets, which
 * artifact_status_icon and the artifact list read through view(). Each panel test loads lists,
 * then filters, clicks or refreshes, and checks texts, tooltips, signals and the placeholder row.
 * Mouse clicks need the panel shown so that item rectangles exist.
 */
#include <QSignalSpy>
#include <QTest>

#include <QPushButton>

#include <gtest/gtest.h>

#include "records/json.h"
#include "support/ui/window_fixture.h"
#include "ui/panels/artifact_status.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/theme/theme.h"
#include "ui/widgets/fields.h"

namespace tarnwick {
namespace {

// Only Id and Name are set; the tests read the name as the row text and the id back from the item
// data.
IntegrationPackagePtr package(const std::string& id, const std::string& name) {
    return std::make_shared<const IntegrationPackage>(Json{{"Id", id}, {"Name", name}});
}

// The id doubles as the name, so artifact rows show the id, and Version feeds the tooltip, where
// the value Active is shown as Draft.
IntegrationDesigntimeArtifactPtr artifact(const std::string& id, const std::string& version) {
    return std::make_shared<const IntegrationDesigntimeArtifact>(
        Json{{"Id", id}, {"Name", id}, {"Version", version}});
}

QStringList texts(const QListWidget& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row) {
        result << list.item(row)->text();
    }
    return result;
}

// Rows hidden by the search filter are skipped, so the result is what the user sees.
QStringList visible(const QListWidget& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row) {
        if (!list.item(row)->isHidden()) {
            result << list.item(row)->text();
        }
    }
    return result;
}

// Mutable mark sets for one test; view() hands all three to the code under test as an
// ArtifactMarks.
struct Marks {
    std::set<std::string> cleaned;
    std::set<std::string> no_action;
    std::map<std::string, AnalysisOutcomePtr> analyzed;
    ArtifactMarks view() const { return {cleaned, no_action, analyzed}; }
};

// Each row sets the marks for id F and expects an icon and tint. The first row shows that cleaned
// wins even when F is also analyzed, and analyzed alone gives the warning icon.
TEST(ArtifactStatus, FirstMatchingRowGivesIcon) {
    struct Case {
        bool cleaned, no_action, analyzed;
        const char* icon;
        QLatin1StringView tint;
    };
    const Case cases[] = {
        {true, false, true, "check-circle", Theme::SUCCESS},
        {false, true, true, "check-circle", Theme::SUCCESS},
        {false, false, true, "exclamation-circle", Theme::WARNING},
        {false, false, false, "circle", Theme::TEXT_MUTED},
    };
    for (const Case& c : cases) {
        Marks marks;
        if (c.cleaned)
            marks.cleaned.insert("F");
        if (c.no_action)
            marks.no_action.insert("F");
        if (c.analyzed)
            marks.analyzed["F"] = nullptr;
        const StatusIcon icon = artifact_status_icon("F", marks.view());
        EXPECT_EQ(icon.icon_name, QString::fromLatin1(c.icon));
        EXPECT_EQ(icon.tint, c.tint) << c.icon;
        // Lowercase f matches none of the marks, so the lookup is case-sensitive and falls through
        // to the plain circle.
        EXPECT_EQ(artifact_status_icon("f", marks.view()).icon_name, QStringLiteral("circle"))
            << "ids compare exactly";
    }
}

TEST(SidebarPanel, SortsWithoutCaseKeepingGivenOrderAndShowsDraftVersion) {
    SidebarPanel panel;
    panel.load_packages({package("1", "beta"), package("2", "Alpha"), package("3", "alpha"),
                         package("4", "Ärger"), package("5", "zulu")});
    // Alpha and alpha compare equal without case and keep their given order (ids 2 then 3), and
    // the name starting with an umlaut sorts after zulu.
    EXPECT_EQ(texts(*panel.package_list),
              (testkit::texts({"Alpha", "alpha", "beta", "zulu", "Ärger"})));
    // Each row carries its package record under Qt::UserRole, so the first row holds the record
    // with id 2.
    EXPECT_EQ(panel.package_list->item(0)->data(Qt::UserRole).value<IntegrationPackagePtr>()->id,
              "2");

    Marks marks;
    panel.load_artifacts({artifact("b", "1.0.3"), artifact("a", "Active")}, marks.view());
    EXPECT_EQ(texts(*panel.artifact_list), (testkit::texts({"a", "b"})));
    // The artifact whose version is Active is shown as Draft.
    EXPECT_EQ(panel.artifact_list->item(0)->toolTip(), QStringLiteral("Version: Draft"));
    EXPECT_EQ(panel.artifact_list->item(1)->toolTip(), QStringLiteral("Version: 1.0.3"));
}

TEST(SidebarPanel, FilterHidesNonMatchingUntilRefillAndSkipsPlaceholder) {
    SidebarPanel panel;
    panel.load_packages(
        {package("1", "Mapping_Utils"), package("2", "Orders"), package("3", "SAP map")});
    // Matching ignores case and looks anywhere in the name: MAP hits Mapping_Utils and SAP map but
    // not Orders.
    QTest::keyClicks(panel.package_search, QStringLiteral("MAP"));
    EXPECT_EQ(visible(*panel.package_list), (testkit::texts({"Mapping_Utils", "SAP map"})));
    panel.package_search->clear();
    EXPECT_EQ(visible(*panel.package_list).size(), 3);

    QTest::keyClicks(panel.package_search, QStringLiteral("nothing"));
    EXPECT_TRUE(visible(*panel.package_list).isEmpty());
    // The search still says nothing, yet both newly loaded rows stay visible.
    panel.load_packages({package("1", "Mapping_Utils"), package("2", "Orders")});
    EXPECT_EQ(visible(*panel.package_list).size(), 2) << "a refill does not re-apply the filter";

    Marks marks;
    // An empty load adds one placeholder row, and refreshing icons afterwards must leave it in
    // place.
    panel.load_artifacts({}, marks.view());
    QTest::keyClicks(panel.artifact_search, QStringLiteral("zzz"));
    panel.refresh_artifact_icons(marks.view());
    ASSERT_EQ(panel.artifact_list->count(), 1);
    QListWidgetItem* placeholder = panel.artifact_list->item(0);
    EXPECT_EQ(placeholder->text(), QStringLiteral("Keine Artefakte vorhanden"));
    EXPECT_FALSE(placeholder->isHidden());
    // The placeholder is only enabled, not selectable, and the filter does not hide it.
    EXPECT_EQ(placeholder->flags(), Qt::ItemIsEnabled);

    QSignalSpy chosen(&panel, &SidebarPanel::artifactSelected);
    panel.show();
    QTest::mouseClick(panel.artifact_list->viewport(), Qt::LeftButton, {},
                      panel.artifact_list->visualItemRect(placeholder).center());
    EXPECT_EQ(chosen.count(), 0);
}

// Each click emits the artifact, even a repeated click on the row already selected, and the
// argument is the same shared pointer that was loaded.
TEST(SidebarPanel, ClicksEmitRecordsAndRefreshChangesOnlyIcons) {
    SidebarPanel panel;
    panel.show();
    Marks marks;
    const auto flow = artifact("F1", "1.0.0");
    panel.load_artifacts({flow}, marks.view());
    QSignalSpy chosen(&panel, &SidebarPanel::artifactSelected);
    QListWidgetItem* item = panel.artifact_list->item(0);
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(panel.artifact_list->viewport(), Qt::LeftButton, {},
                          panel.artifact_list->visualItemRect(item).center());
    }
    ASSERT_EQ(chosen.count(), 2) << "clicking the same item again emits again";
    EXPECT_EQ(chosen[0][0].value<IntegrationDesigntimeArtifactPtr>(), flow);

    // The cache key changes when the icon is replaced. The same item pointer and tooltip
    // afterwards show that the refresh edits the row in place instead of rebuilding the list.
    const qint64 before = item->icon().cacheKey();
    marks.analyzed["F1"] = nullptr;
    panel.refresh_artifact_icons(marks.view());
    EXPECT_NE(item->icon().cacheKey(), before);
    EXPECT_EQ(panel.artifact_list->item(0), item);
    EXPECT_EQ(item->toolTip(), QStringLiteral("Version: 1.0.0"));

    QTest::keyClick(panel.artifact_list, Qt::Key_Down);
    EXPECT_EQ(chosen.count(), 2) << "keyboard moves emit nothing";
}

TEST(SidebarPanel, LoadSystemsReportsEveryRealChangeOfTheCurrentText) {
    SidebarPanel panel;
    QSignalSpy changed(&panel, &SidebarPanel::systemChanged);
    auto system = [](const char* name) {
        return std::make_shared<const SystemConfig>(name, "", "", "", "");
    };
    // Each load replaces the entries. The first selects QA; the second clears to empty text and
    // then selects DEV, its first entry; the empty load clears again. That gives QA, empty, DEV,
    // empty.
    panel.load_systems({system("QA")});
    panel.load_systems({system("DEV"), system("QA")});
    panel.load_systems({});
    QStringList seen;
    for (const auto& args : changed) {
        seen << args[0].toString();
    }
    EXPECT_EQ(seen, (testkit::texts({"QA", "", "DEV", ""})));
}

TEST(SidebarPanel, ButtonsWithoutCallbacksDoNothingAndCarryAccessibleNames) {
    SidebarPanel panel;
    panel.show();
    // Clicking either system button before any callback is set must do nothing, and each button's
    // accessible name equals its tooltip.
    for (const char* name : {"addSystemButton", "deleteSystemButton"}) {
        auto* button = panel.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->accessibleName().isEmpty());
        EXPECT_EQ(button->accessibleName(), button->toolTip());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    int calls = 0;
    panel.set_add_system_callback([&calls] { ++calls; });
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("addSystemButton")),
                      Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    // Every visible, focusable direct child of the panel must have an accessible name.
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible() &&
            widget->parentWidget() == &panel) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
        }
    }
}

}  // namespace
}  // namespace tarnwick
