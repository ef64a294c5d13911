/*
 * Checks the main window built by the test fixture. It covers its starting state and title, its
 * splitter sizes, that every action button fits at the least window size, the busy bar and status
 * text through `_set_loading`, the toast icon choice, error handling and how closing removes
 * graphics effects. Message boxes are checked through the record in `fixture.prompts`, not on
 * screen.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include "support/ui/window_fixture.h"
#include "ui/main_window.h"
#include "ui/panels/analysis_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/widgets/fields.h"

namespace tarnwick {
namespace {

// `fixture` is declared before `window`, so it is constructed first and `open()` has a fixture to
// work with. Swapping the two members would call `open()` on an unbuilt fixture.
struct Frame {
    testkit::WindowFixture fixture;
    MainWindow& window = fixture.open();
    // Both lookups return null when no child has that object name, so tests assert before using
    // them.
    QLabel* status() { return window.findChild<QLabel*>(QStringLiteral("statusLabel")); }
    ModernProgressBar* bar() {
        return window.findChild<ModernProgressBar*>(QStringLiteral("progressBar"));
    }
};

TEST(MainWindow, FrameStartsReadyWithHiddenBusyBar) {
    Frame f;
    // The name a desktop and its tools find the window by.
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Tarnwick"));
    // It opens with room to spare: the user can still make it smaller.
    EXPECT_GT(f.window.width(), f.window.minimumWidth());
    EXPECT_GT(f.window.height(), f.window.minimumHeight());
    ASSERT_NE(f.status(), nullptr);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Bereit"));
    ASSERT_NE(f.bar(), nullptr);
    EXPECT_TRUE(f.bar()->isHidden());
    auto* version = f.window.findChild<QLabel*>(QStringLiteral("versionLabel"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("v3.3"));

    auto* splitter = f.window.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    ASSERT_NE(splitter, nullptr);
    // Splitter sizes are read only after the window is shown, once the layout has placed the
    // panes.
    f.window.show();
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GT(sizes[0], 0);
    EXPECT_GT(sizes[1], sizes[0]) << "the analysis pane is the wider one";
    f.window.resize(f.window.width() + 200, f.window.height());
    // Lets the resize take effect before the sizes are read again. The whole 200 pixels must go to
    // the second pane while the first keeps its width.
    QApplication::processEvents();
    EXPECT_EQ(splitter->sizes()[0], sizes[0]) << "extra width goes to the analysis pane";
    EXPECT_EQ(splitter->sizes()[1], sizes[1] + 200);
}

TEST(MainWindow, AtItsLeastSizeEveryActionIsInView) {
    Frame f;
    // The analysis pane with its most buttons: a flow with a resource to delete.
    auto* panel = f.window.findChild<AnalysisPanel*>();
    ASSERT_NE(panel, nullptr);
    ResourceUsage usage;
    usage.unused_resources = {"Old.groovy"};
    panel->show_analysis(IntegrationDesigntimeArtifact(
                             Json{{"Id", "orders"}, {"Version", "1.0.2"}, {"Name", "Orders"}}),
                         {Resource(Json{{"Name", "Old.groovy"}})}, usage);
    f.window.resize(f.window.minimumSize());
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    // Deletes widgets that are still queued for deletion, so buttons replaced by `show_analysis`
    // are not counted as hidden or clipped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    int seen = 0;
    // Buttons that are hidden and Qt's own internal buttons (the "qt_" prefix) are skipped. Each
    // remaining button must lie inside the window, with its visible region covering its whole
    // rect. At least five such buttons must be seen.
    for (QAbstractButton* button : f.window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&f.window) ||
            button->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        ++seen;
        const QRect in_window(button->mapTo(&f.window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(f.window.rect().contains(in_window))
            << button->objectName().toStdString() << " lies outside the window";
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
            << button->objectName().toStdString() << " is cut off";
    }
    EXPECT_GE(seen, 5);
}

TEST(MainWindow, SetLoadingShowsBarAndSetsStatusOnlyWithMessage) {
    Frame f;
    f.window.show();
    // Loading shows the bar with an empty 0 to 0 range. Without a message the status text is left
    // as it was.
    f.window._set_loading(true);
    EXPECT_TRUE(f.bar()->isVisible());
    EXPECT_EQ(f.bar()->minimum(), 0);
    EXPECT_EQ(f.bar()->maximum(), 0);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Bereit"));

    f.window._set_loading(true, QStringLiteral("Analysiere..."));
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analysiere..."));

    // Leaving the loading state hides the bar, and it still sets the status only when a message is
    // given.
    f.window._set_loading(false, QStringLiteral("Analyse abgeschlossen"));
    EXPECT_FALSE(f.bar()->isVisible());
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analyse abgeschlossen"));

    f.window._set_loading(false);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analyse abgeschlossen"));
}

TEST(MainWindow, ToastKindChoosesIcon) {
    // Only the exact lower-case kinds "warning" and "error" change the icon. "Error", the empty
    // string and "success" all get Information.
    const std::pair<const char*, QMessageBox::Icon> cases[] = {
        {"success", QMessageBox::Information}, {"info", QMessageBox::Information},
        {"warning", QMessageBox::Warning},     {"error", QMessageBox::Critical},
        {"Error", QMessageBox::Information},   {"", QMessageBox::Information},
    };
    for (const auto& [kind, icon] : cases) {
        EXPECT_EQ(icon_for_toast_type(QString::fromLatin1(kind)), icon) << kind;
    }

    Frame f;
    f.window._show_toast(QStringLiteral("Achtung"), QStringLiteral("Text"),
                         QStringLiteral("warning"));
    ASSERT_EQ(f.fixture.prompts->shown.size(), 1u);
    EXPECT_EQ(f.fixture.prompts->shown[0].title, QStringLiteral("Achtung"));
    EXPECT_EQ(f.fixture.prompts->shown[0].icon, QMessageBox::Warning);
}

TEST(MainWindow, ErrorHidesBusyBarKeepsStatusAndShowsCriticalBox) {
    Frame f;
    f.window.show();
    f.window._set_loading(true, QStringLiteral("Lade Ressourcen..."));

    // An error hides the busy bar but keeps the last status text. It records one critical box
    // titled "Fehler" with the error as its text.
    f.window._on_error(QStringLiteral("HTTP 500"));

    EXPECT_FALSE(f.bar()->isVisible());
    EXPECT_EQ(f.status()->text(), QStringLiteral("Lade Ressourcen..."));
    ASSERT_EQ(f.fixture.prompts->shown.size(), 1u);
    const auto& box = f.fixture.prompts->shown[0];
    EXPECT_EQ(box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(box.text, QStringLiteral("HTTP 500"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
}

TEST(MainWindow, CloseRemovesGraphicsEffectsAndAcceptsAgainAfterwards) {
    Frame f;
    f.window.show();
    auto* effect_holder = f.window.findChild<QLabel*>(QStringLiteral("brand"));
    ASSERT_NE(effect_holder, nullptr);
    // The window owns nothing of this effect until it is set on the label. After a close the label
    // must hold no effect, and a second close must still be accepted.
    effect_holder->setGraphicsEffect(new QGraphicsOpacityEffect());
    EXPECT_TRUE(f.window.close());
    EXPECT_EQ(effect_holder->graphicsEffect(), nullptr);
    EXPECT_TRUE(f.window.close());
}

}  // namespace
}  // namespace tarnwick
