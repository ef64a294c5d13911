/*
 * Checks that long package and flow names are cut with an ellipsis while the whole name stays
 * readable in tool tips. It also checks that action buttons, cards and list items stay within
 * their scroll areas side to side at 1100x700, in both the main window and the package clean-up
 * dialog. LookWindow seeds the tenant with one package and one flow read from a real archive,
 * registers a system, opens the window and waits for idle before each test starts clicking.
 * Pictures go through keep_picture so the look can be inspected by eye. Two further tests sample
 * the sidebar's background colour and check that a version string shaped like markup reaches the
 * tool tip literally.
 */
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/ui/kept_picture.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"

namespace tarnwick {
namespace {

using testkit::WindowFixture;

// The same string is the flow's name, the expected full text of the cut title and the expected
// tool tip, so it must be long enough to be elided at 1100 px wide.
const QString kLongFlow =
    QStringLiteral("Accessing Header Property and Externalized Parameter from Message Mapping");
const QString kLongPackage = QStringLiteral(
    "SAP Integration Recipes - Accessing Headers, Properties and Externalized Parameters");

// What a user reads in a tool tip: Qt renders it as rich text when it looks like markup.
QString shown_tool_tip(const QString& tip) {
    // The tip goes through the same rich-text test Qt applies before showing it, so the comparison
    // is against what the user reads rather than the stored string: tags that render away would
    // drop out, escaped ones would come back literally.
    QTextDocument document;
    if (Qt::mightBeRichText(tip)) {
        document.setHtml(tip);
    } else {
        document.setPlainText(tip);
    }
    return document.toPlainText();
}

// Whether the widget lies whole within the visible part of the scroll area, side to side.
bool in_view_across(const QWidget& widget, const QScrollArea& scroll) {
    const QRect viewport = scroll.viewport()->rect();
    // mapTo gives the widget's top-left in viewport coordinates; with its size this is the
    // widget's rectangle in the same space as the viewport rect.
    const QRect placed(widget.mapTo(scroll.viewport(), QPoint(0, 0)), widget.size());
    // QRect::right() is left + width - 1 on both sides, so the bounds are inclusive; only the
    // horizontal extent counts, so a widget scrolled out vertically still passes.
    return placed.left() >= viewport.left() && placed.right() <= viewport.right();
}

using testkit::keep_picture;

struct LookWindow : WindowFixture {
    LookWindow() {
        // The package id P_REC is what ties the flow added next to this package.
        tenant().model.add_package({"P_REC", kLongPackage.toStdString()});
        // TARNWICK_REALFLOWS_DIR is a build-time macro naming the folder of real flow archives;
        // the flow gets the long name, package P_REC and version 1.0.2.
        tenant().model.add_artifact(testkit::flow_from_archive(
            std::string(TARNWICK_REALFLOWS_DIR) +
                "/sap-integration-recipes__AccessHeaderPropertyFromMessageMapping/"
                "Accessing Header Property and Externalized Parameter from Message Mapping.zip",
            "AccessHeaderPropertyFromMessageMapping", kLongFlow.toStdString(), "P_REC", "1.0.2"));
        register_system("DEV");
        open();
        // Waiting here means the package listing is loaded before a test clicks on it.
        wait_until_idle();
    }

    // The pointer from findChild is dereferenced unchecked, so the named list must exist.
    QListWidget& list(const char* object_name) {
        return *window().findChild<QListWidget*>(QString::fromLatin1(object_name));
    }
};

TEST(WindowLook, LongNamesEndInAnEllipsisAndTheActionsStayInViewAtTheSmallestSize) {
    LookWindow f;
    f.window().resize(1100, 700);
    f.click_package(kLongPackage);
    f.click_artifact(kLongFlow);
    f.wait_until_idle();
    // Widgets replaced by the clicks and scheduled with deleteLater are destroyed here, so
    // findChildren below sees only the current ones and the layout has settled before sizes are
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // If the content's minimum size had grown the window, every later in-view check would be
    // measured against a different width.
    ASSERT_EQ(f.window().size(), QSize(1100, 700));
    EXPECT_LE(f.window().centralWidget()->minimumSizeHint().width(), 1100)
        << "the content asks for a wider window";
    keep_picture(f.window(), "long-name-1100x700.png");

    auto* scroll = f.window().findChild<QScrollArea*>(QStringLiteral("analysisScrollArea"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (const char* name : {"reanalyzeButton", "cleanButton"}) {
        auto* button = scroll->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(in_view_across(*button, *scroll)) << name;
    }
    // Cards are found by accessible name; when several widgets share the name, the last one found
    // is the one checked.
    for (const char* card : {"Ressourcen", "Ungenutzt", "Verwendet"}) {
        QWidget* found = nullptr;
        for (auto* widget : scroll->findChildren<QWidget*>()) {
            if (widget->accessibleName() == QString::fromLatin1(card)) {
                found = widget;
            }
        }
        ASSERT_NE(found, nullptr) << card;
        EXPECT_TRUE(in_view_across(*found, *scroll)) << card;
    }
    auto* title = scroll->findChild<ElidedLabel*>(QStringLiteral("artifactName"));
    ASSERT_NE(title, nullptr);
    // The label is elided on screen yet text() and the tool tip both still hold the whole name.
    EXPECT_TRUE(title->is_elided());
    EXPECT_EQ(title->text(), kLongFlow);
    EXPECT_EQ(title->toolTip(), kLongFlow);

    for (const char* name : {"packageList", "artifactList"}) {
        QListWidget& list = f.list(name);
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << name;
        // The first item's right edge lying inside the viewport means its text is cut rather than
        // widening the list.
        EXPECT_LE(list.visualItemRect(list.item(0)).right(), list.viewport()->rect().right())
            << name;
    }
    // The whole name shows in the tool tip of a cut item, above its version.
    QListWidget& artifacts = f.list("artifactList");
    // A synthetic tool-tip event at the centre of the first item, sent to the viewport as the
    // platform would, makes the list show its tip, which QToolTip::text() then reads back.
    const QPoint at = artifacts.visualItemRect(artifacts.item(0)).center();
    QHelpEvent help(QEvent::ToolTip, at, artifacts.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(artifacts.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), kLongFlow + QStringLiteral("\nVersion: 1.0.2"));
    // Hiding the tip keeps it from carrying over into later checks.
    QToolTip::hideText();

    auto* sidebar = f.window().findChild<QWidget*>(QStringLiteral("sidebarPanel"));
    keep_picture(*sidebar, "long-name-sidebar.png");
    keep_picture(*f.window().findChild<QWidget*>(QStringLiteral("analysisPanel")),
                 "long-name-analysis.png");
}

TEST(WindowLook, ThePackageCleanUpShowsALongNameCutAndItsVersionAndStartInView) {
    WindowFixture f;
    f.tenant().model.add_package({"P_REC", kLongPackage.toStdString()});
    testkit::ModelArtifact flow = testkit::flow_using_one_script("Long", "P_REC", {"Old.groovy"});
    flow.name = kLongFlow.toStdString();
    f.tenant().model.add_artifact(flow);
    f.register_system("DEV");
    f.open();
    f.window().resize(1100, 700);
    f.wait_until_idle();
    f.click_package(kLongPackage);
    f.wait_until_idle();
    // Analysing the package first is what gives the clean-up its flow with the unused Old.groovy.
    f.click_button(QStringLiteral("analyzeAllButton"));
    f.wait_until_idle();

    bool looked = false;
    // The script runs when the clean-up dialog opens on the click below; an ASSERT inside it
    // returns only from the lambda, so looked is what proves the checks ran.
    f.prompts->answer_dialog([&looked](QDialog& dialog) {
        // Pending layout events are handled so the grab and the geometry below reflect the shown
        // dialog.
        QCoreApplication::processEvents();
        keep_picture(dialog, "package-cleanup-long-name.png");
        auto* title = dialog.findChild<ElidedLabel*>(QStringLiteral("flowName"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->is_elided());
        QHelpEvent help(QEvent::ToolTip, title->rect().center(),
                        title->mapToGlobal(title->rect().center()));
        QCoreApplication::sendEvent(title, &help);
        EXPECT_EQ(QToolTip::text(), kLongFlow);
        QToolTip::hideText();

        // Maps a child into dialog coordinates so contains() demands the whole widget lie inside
        // the dialog.
        const auto placed = [&dialog](const QWidget& widget) {
            return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
        };
        for (const char* name : {"currentVersion", "startPackageCleanupButton"}) {
            auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_TRUE(dialog.rect().contains(placed(*widget))) << name;
        }
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("packageCleanupScroll"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        // One name to delete shows whole, without a scroll bar beside it.
        auto* names = dialog.findChild<QPlainTextEdit*>(QStringLiteral("deletionList"));
        ASSERT_NE(names, nullptr);
        EXPECT_FALSE(names->verticalScrollBar()->isVisible());
        looked = true;
    });
    f.click_button(QStringLiteral("cleanAllButton"));
    EXPECT_TRUE(looked);
}

TEST(WindowLook, TheSidebarIsPaintedInTheRaisedColour) {
    LookWindow f;
    auto* sidebar = f.window().findChild<QWidget*>(QStringLiteral("sidebarPanel"));
    // The whole sidebar is rendered off screen and a pixel at half its height in the margin is
    // compared with Theme::BG_ELEVATED.
    const QImage picture = sidebar->grab().toImage();
    // Inside the 16 px margin, where no child draws.
    EXPECT_EQ(picture.pixelColor(6, picture.height() / 2), QColor(Theme::BG_ELEVATED));
}

TEST(WindowLook, AVersionThatLooksLikeMarkupShowsAsItStandsInTheToolTip) {
    WindowFixture f;
    f.tenant().model.add_package({"P1", "Finance"});
    testkit::ModelArtifact marked = testkit::flow_using_one_script("Marked", "P1", {});
    // Bold tags and an img element: rendered as rich text they would vanish from the plain text,
    // so only a literal display matches the expected string.
    marked.version = "<b>1.0</b><img src=x>";
    f.tenant().model.add_artifact(marked);
    f.tenant().model.add_artifact(testkit::flow_using_one_script("Plain", "P1", {}));
    f.register_system("DEV");
    f.open();
    f.wait_until_idle();
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();

    auto* list = f.window().findChild<QListWidget*>(QStringLiteral("artifactList"));
    // The marked flow is expected as item 0 and the plain one as item 1.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(shown_tool_tip(list->item(0)->toolTip()),
              QStringLiteral("Version: <b>1.0</b><img src=x>"));
    // The plain flow keeps its default version, and that tip is compared as stored.
    EXPECT_EQ(list->item(1)->toolTip(), QStringLiteral("Version: 1.0.0"));
}

}  // namespace
}  // namespace tarnwick
