#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSplitter>

#include <gtest/gtest.h>

#include "support/ui/window_fixture.h"
#include "ui/main_window.h"
#include "ui/prompts/user_prompts.h"
#include "ui/widgets/fields.h"

namespace tarnwick {
namespace {

struct Frame {
    testkit::WindowFixture fixture;
    MainWindow& window = fixture.open();
    QLabel* status() { return window.findChild<QLabel*>(QStringLiteral("statusLabel")); }
    ModernProgressBar* bar() {
        return window.findChild<ModernProgressBar*>(QStringLiteral("progressBar"));
    }
};

TEST(MainWindow, FrameStartsReadyWithHiddenBusyBar) {
    Frame f;
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(f.window.minimumSize(), QSize(1100, 700));
    EXPECT_EQ(f.window.size(), QSize(1400, 900));
    ASSERT_NE(f.status(), nullptr);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Bereit"));
    ASSERT_NE(f.bar(), nullptr);
    EXPECT_TRUE(f.bar()->isHidden());
    auto* version = f.window.findChild<QLabel*>(QStringLiteral("versionLabel"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("v3.3"));

    auto* splitter = f.window.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    ASSERT_NE(splitter, nullptr);
    f.window.show();
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes[0], 320);
    f.window.resize(1600, 900);
    QApplication::processEvents();
    EXPECT_EQ(splitter->sizes()[0], 320) << "extra width goes to the analysis pane";
}

TEST(MainWindow, SetLoadingShowsBarAndSetsStatusOnlyWithMessage) {
    Frame f;
    f.window.show();
    f.window._set_loading(true);
    EXPECT_TRUE(f.bar()->isVisible());
    EXPECT_EQ(f.bar()->minimum(), 0);
    EXPECT_EQ(f.bar()->maximum(), 0);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Bereit"));

    f.window._set_loading(true, QStringLiteral("Analysiere..."));
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analysiere..."));

    f.window._set_loading(false, QStringLiteral("Analyse abgeschlossen"));
    EXPECT_FALSE(f.bar()->isVisible());
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analyse abgeschlossen"));

    f.window._set_loading(false);
    EXPECT_EQ(f.status()->text(), QStringLiteral("Analyse abgeschlossen"));
}

TEST(MainWindow, ToastKindChoosesIcon) {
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
    effect_holder->setGraphicsEffect(new QGraphicsOpacityEffect());
    EXPECT_TRUE(f.window.close());
    EXPECT_EQ(effect_holder->graphicsEffect(), nullptr);
    EXPECT_TRUE(f.window.close());
}

}  // namespace
}  // namespace tarnwick
