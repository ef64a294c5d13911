/*
 * Checks that a window running in English shows no German source text whose English differs.
 * german_only_texts gathers those texts from the English catalogue, and shown_texts collects every
 * string a user or screen reader can meet in a widget tree. The window test drives a WindowFixture
 * from opening, through a package listing, to an artifact analysis, and compares the shown texts
 * against the German set after each step. A second test calls tr() on worker classes directly to
 * confirm that their class names match the catalogue contexts.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

#include "core/language.h"
#include "i18n/ts_file.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "workers/analyze_artifact_thread.h"
#include "workers/clean_artifact_thread.h"
#include "workers/listing_threads.h"

namespace tarnwick {
namespace {

// The German source texts whose English differs: none of them may be left in an English window.
std::set<QString> german_only_texts() {
    std::set<QString> german;
    for (const auto& [key, message] : read_ts(kCommitted)) {
        const QString& source = std::get<1>(key);
        // A source counts as German only when none of its English forms equals it. A text that
        // translates to itself, such as a name, is left out, since it would show in either
        // language.
        if (!message.forms.contains(source)) {
            german.insert(source);
        }
    }
    return german;
}

// Every text a user or a screen reader meets in the widget tree.
QStringList shown_texts(const QWidget& root) {
    QStringList texts;
    // For every widget the accessible name, tool tip and window title are taken, then at most one
    // type-specific text.
    const auto add_widget = [&texts](const QWidget& widget) {
        texts << widget.accessibleName() << widget.toolTip() << widget.windowTitle();
        // The else-if chain stops at the first matching type, so a widget yields only the text of
        // the first class it casts to.
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            texts << button->text();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
            texts << field->placeholderText();
        } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
            for (int row = 0; row < list->count(); ++row) {
                texts << list->item(row)->text() << list->item(row)->toolTip();
            }
        } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&widget)) {
            // The iterator needs a non-const tree, hence the const_cast. Only column 0 is read, so
            // the texts of other columns are not checked.
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
                texts << (*it)->text(0);
            }
        }
    };
    // findChildren does not include the widget it is called on, so the root is added by itself
    // first.
    add_widget(root);
    // findChildren searches recursively by default, so every descendant is visited, not just
    // direct children.
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        add_widget(*child);
    }
    // Most widgets return empty tool tips and titles; dropping these keeps the list to real texts.
    texts.removeAll(QString());
    return texts;
}

TEST(EnglishWindow, ShowsNoGermanTextFromStartToAnalysis) {
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::english));
    const std::set<QString> german = german_only_texts();
    // Guards against a pass that checks nothing because the catalogue could not be read.
    ASSERT_FALSE(german.empty());
    testkit::WindowFixture f;
    f.tenant().model.add_package({"P1", "Finance"});
    // The one script in the flow is what later yields the single unused file in the warning
    // banner.
    f.tenant().model.add_artifact(testkit::flow_using_one_script("F1", "P1", {"Stale.groovy"}));
    f.register_system("DEV");

    // The step name tells which phase of the flow showed a German text.
    const auto expect_english = [&](const char* step) {
        for (const QString& text : shown_texts(f.window())) {
            EXPECT_FALSE(german.contains(text)) << step << ": " << text.toStdString();
        }
    };
    f.open();
    // Each check follows wait_until_idle, so that texts set in response to an open or click are
    // already in the tree.
    f.wait_until_idle();
    expect_english("start");
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();
    expect_english("listing");
    EXPECT_EQ(f.status().toStdString(), "Package: Finance");
    f.click_artifact(QStringLiteral("F1"));
    f.wait_until_idle();
    expect_english("analysis");
    EXPECT_EQ(f.status().toStdString(), "Analysis complete");
    EXPECT_EQ(f.panel_view().toStdString(), "analysis");
    // One unused script gives the singular "1 unused file"; its German counterpart is listed in
    // kSameInGerman as identical for one and many.
    EXPECT_EQ(f.panel_text(QStringLiteral("warningBannerText")).toStdString(),
              "<b>1 unused file</b> can be deleted");
}

// The workers translate through tr(): their class names are the contexts.
TEST(EnglishWindow, WorkersFindTheirTranslations) {
    // The static tr() of each class uses the class name as its context, so these pass only if the
    // catalogue files the texts under exactly those names.
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::english));
    EXPECT_EQ(AnalyzeArtifactThread::tr("Lade Ressourcen..."),
              QStringLiteral("Loading resources..."));
    EXPECT_EQ(CleanArtifactThread::tr("Prüfe Ressourcen erneut..."),
              QStringLiteral("Checking the resources again..."));
    EXPECT_EQ(LoadPackagesWithArtifactsThread::tr("Lade Packages..."),
              QStringLiteral("Loading packages..."));
}

}  // namespace
}  // namespace tarnwick
