#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/panels/analysis_panel.h"
#include "ui/theme/theme.h"
#include "ui/widgets/cards.h"
#include "usage_fixtures.h"

namespace tarnwick {
namespace {

using namespace usage_fixtures;

IntegrationDesigntimeArtifact artifact(const std::string& name, const std::string& id,
                                       const std::string& version) {
    return IntegrationDesigntimeArtifact(Json{{"Id", id}, {"Version", version}, {"Name", name}});
}

std::vector<Resource> resources(int count) {
    std::vector<Resource> list;
    for (int i = 0; i < count; ++i) {
        list.emplace_back(Json{{"Name", "r" + std::to_string(i) + ".groovy"}});
    }
    return list;
}

// A shown panel; lookups first delete the widgets of the views it has ended.
struct ShownPanel {
    AnalysisPanel panel;

    ShownPanel() {
        panel.resize(1000, 800);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    template <typename T = QWidget>
    T* find(const char* object_name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return panel.findChild<T*>(QString::fromLatin1(object_name));
    }

    QList<QTimer*> timers() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return panel.findChildren<QTimer*>();
    }

    // The three statistic cards, left to right: value text and icon colour.
    std::vector<std::pair<QString, QString>> cards() {
        std::vector<std::pair<QString, QString>> seen;
        QWidget* row = find("statCards");
        if (row == nullptr) {
            return seen;
        }
        for (StatCard* card : row->findChildren<StatCard*>()) {
            const auto* value = card->findChild<QLabel*>(QStringLiteral("statCardValue"));
            const auto* icon = card->findChild<QLabel*>(QStringLiteral("statCardIcon"));
            seen.emplace_back(value->text(), opaque_colour(icon->pixmap().toImage()));
        }
        return seen;
    }

    static QString opaque_colour(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() == 255) {
                    return colour.name();
                }
            }
        }
        return {};
    }
};

// A rich label's text as it is drawn: each run of text with its weight and colour.
struct TextRun {
    QString text;
    bool bold;
    QString colour;  // empty where the label's own colour applies
};

std::vector<TextRun> runs_of(const QString& rich_text) {
    QTextDocument document;
    document.setHtml(rich_text);
    std::vector<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            runs.push_back({it.fragment().text(), format.fontWeight() >= QFont::Bold,
                            format.hasProperty(QTextFormat::ForegroundBrush)
                                ? format.foreground().color().name()
                                : QString()});
        }
    }
    return runs;
}

QString plain_text_of(const std::vector<TextRun>& runs) {
    QString text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

// Which of the three loading dots is lit (drawn in the accent colour), or -1 when none or more
// than one is.
int lit_dot(const QString& rich_text) {
    int index = 0;
    int lit = -1;
    for (const TextRun& run : runs_of(rich_text)) {
        for (const QChar c : run.text) {
            if (c != QChar(0x25CF)) {
                continue;
            }
            if (run.colour == QString(Theme::ACCENT_PRIMARY)) {
                lit = lit == -1 ? index : -2;
            }
            ++index;
        }
    }
    return index == 3 && lit >= 0 ? lit : -1;
}

QStringList top_level_texts(const QTreeWidget& tree) {
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        texts << tree.topLevelItem(i)->text(0);
    }
    return texts;
}

TEST(AnalysisPanel, SwitchesBetweenItsViews) {
    ShownPanel p;
    ASSERT_NE(p.find("emptyState"), nullptr);
    EXPECT_EQ(p.find<QLabel>("emptyStateTitle")->text(),
              QStringLiteral("Kein Artefakt ausgewählt"));
    EXPECT_EQ(p.find<QLabel>("emptyStateHint")->text(),
              QStringLiteral("Wählen Sie ein Artefakt aus der Seitenleiste,\n"
                             "um die Analyse zu starten."));

    p.panel.show_loading();
    EXPECT_EQ(p.find("emptyState"), nullptr);
    EXPECT_EQ(p.find<QLabel>("loadingMessage")->text(), QStringLiteral("Analysiere..."));

    p.panel.show_loading(QStringLiteral("Lade Artefakt neu von SAP..."));
    EXPECT_EQ(p.find<QLabel>("loadingMessage")->text(),
              QStringLiteral("Lade Artefakt neu von SAP..."));

    p.panel.show_analysis(artifact("Orders", "orders", "1.0.2"), resources(2), ResourceUsage{});
    EXPECT_EQ(p.find("loadingState"), nullptr);
    ASSERT_NE(p.find("analysisScrollArea"), nullptr);
    EXPECT_EQ(p.find<QLabel>("artifactName")->text(), QStringLiteral("Orders"));
    EXPECT_EQ(p.find<QLabel>("artifactIdLine")->text(), QStringLiteral("orders \u2022 1.0.2"));

    p.panel._show_empty_state();
    EXPECT_EQ(p.find("analysisScrollArea"), nullptr);
    EXPECT_NE(p.find("emptyState"), nullptr);
}

TEST(AnalysisPanel, KeepsOneLoadingTimerAndCyclesTheDots) {
    ShownPanel p;
    EXPECT_TRUE(p.timers().isEmpty());
    p.panel.show_loading();
    p.panel.show_loading(QStringLiteral("Analysiere Orders..."));
    QList<QTimer*> timers = p.timers();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers[0]->isActive());

    auto* dots = p.find<QLabel>("loadingDots");
    EXPECT_EQ(plain_text_of(runs_of(dots->text())).simplified(),
              QStringLiteral("\u25CF \u25CF \u25CF"));
    EXPECT_EQ(lit_dot(dots->text()), -1) << "none is lit before the first tick";
    // The light runs along the dots and starts over.
    for (const int expected : {0, 1, 2, 0}) {
        ASSERT_TRUE(QMetaObject::invokeMethod(timers[0], "timeout"));
        EXPECT_EQ(lit_dot(dots->text()), expected);
        EXPECT_EQ(plain_text_of(runs_of(dots->text())).simplified(),
                  QStringLiteral("\u25CF \u25CF \u25CF"));
    }
    // It runs by itself: the timer moves the light on without help.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lit_dot(dots->text()) == 1; }, 5000));

    p.panel.show_analysis(artifact("Orders", "orders", "1"), {}, ResourceUsage{});
    EXPECT_TRUE(p.timers().isEmpty());
    p.panel.show_loading();
    p.panel._show_empty_state();
    EXPECT_TRUE(p.timers().isEmpty());
}

TEST(AnalysisPanel, NothingFoundShowsZerosAndTheSuccessBanner) {
    ShownPanel p;
    p.panel.show_analysis(artifact("Orders", "orders", "1.0.0"), {}, ResourceUsage{});
    using Card = std::pair<QString, QString>;
    const std::vector<Card> expected{{QStringLiteral("0"), QString(Theme::INFO)},
                                     {QStringLiteral("0"), QString(Theme::SUCCESS)},
                                     {QStringLiteral("0"), QString(Theme::ACCENT_PRIMARY)}};
    EXPECT_EQ(p.cards(), expected);
    EXPECT_NE(p.find("successBanner"), nullptr);
    for (const char* absent :
         {"draftBanner", "warningBanner", "cleanButton", "unusedTree", "dependencyTree"}) {
        EXPECT_EQ(p.find(absent), nullptr) << absent;
    }
}

TEST(AnalysisPanel, DraftStateDecidesBannersAndTheCleanButton) {
    struct Case {
        const char* label;
        std::string version;
        ResourceUsage usage;
        QString id_line;
        // Whether the version reads "Draft", in bold and the danger colour.
        bool draft_mark;
        bool draft_banner;
        bool success_banner;
        bool clean_enabled;  // only looked at with a warning banner
    };
    const Case cases[] = {
        {"draft with two unused", "Active", unused({"a.xsd", "b.groovy"}),
         QStringLiteral("orders \u2022 Draft"), true, true, false, false},
        {"draft with nothing unused", "Active", ResourceUsage{},
         QStringLiteral("orders \u2022 Draft"), true, false, true, false},
        {"version with two unused", "2.1.0", unused({"a.xsd", "b.groovy"}),
         QStringLiteral("orders \u2022 2.1.0"), false, false, false, true},
    };
    for (const Case& c : cases) {
        ShownPanel p;
        p.panel.show_analysis(artifact("Orders", "orders", c.version), resources(3), c.usage);
        const std::vector<TextRun> id_line = runs_of(p.find<QLabel>("artifactIdLine")->text());
        EXPECT_EQ(plain_text_of(id_line), c.id_line) << c.label;
        const bool marked = std::any_of(id_line.begin(), id_line.end(), [](const TextRun& run) {
            return run.text == QStringLiteral("Draft") && run.bold &&
                   run.colour == QString(Theme::DANGER);
        });
        EXPECT_EQ(marked, c.draft_mark) << c.label;
        EXPECT_EQ(p.find<QLabel>("artifactIdLine")->textFormat(), Qt::RichText) << c.label;
        EXPECT_EQ(p.find("draftBanner") != nullptr, c.draft_banner) << c.label;
        EXPECT_EQ(p.find("successBanner") != nullptr, c.success_banner) << c.label;
        if (c.success_banner) {
            EXPECT_EQ(p.find("warningBanner"), nullptr) << c.label;
            continue;
        }
        // The count stands out in bold before the rest of the sentence.
        const std::vector<TextRun> banner = runs_of(p.find<QLabel>("warningBannerText")->text());
        EXPECT_EQ(plain_text_of(banner),
                  QStringLiteral("2 ungenutzte Datei(en) können gelöscht werden"))
            << c.label;
        ASSERT_FALSE(banner.empty()) << c.label;
        EXPECT_EQ(banner.front().text, QStringLiteral("2 ungenutzte Datei(en)")) << c.label;
        EXPECT_TRUE(banner.front().bold) << c.label;
        EXPECT_EQ(p.find<QLabel>("warningBannerText")->textFormat(), Qt::RichText) << c.label;
        auto* clean = p.find<QAbstractButton>("cleanButton");
        ASSERT_NE(clean, nullptr) << c.label;
        EXPECT_EQ(clean->isEnabled(), c.clean_enabled) << c.label;
        EXPECT_EQ(clean->toolTip(),
                  c.clean_enabled
                      ? QString()
                      : QStringLiteral("Artefakt muss zuerst im SAP CPI gespeichert werden"))
            << c.label;

        QSignalSpy cleaned(&p.panel, &AnalysisPanel::cleanRequested);
        QTest::mouseClick(clean, Qt::LeftButton);
        EXPECT_EQ(cleaned.count(), c.clean_enabled ? 1 : 0) << c.label;
    }
}

TEST(AnalysisPanel, ReanalyzeButtonEmitsItsSignal) {
    ShownPanel p;
    p.panel.show_analysis(artifact("Orders", "orders", "Active"), {}, ResourceUsage{});
    QSignalSpy reanalyze(&p.panel, &AnalysisPanel::reanalyzeRequested);
    QSignalSpy cleaned(&p.panel, &AnalysisPanel::cleanRequested);
    QTest::mouseClick(p.find<QAbstractButton>("reanalyzeButton"), Qt::LeftButton);
    EXPECT_EQ(reanalyze.count(), 1);
    EXPECT_EQ(cleaned.count(), 0);
}

TEST(AnalysisPanel, TreesShowTheBuiltItemsAtTheirFixedHeight) {
    ShownPanel p;
    ResourceUsage usage = unused({"a.xsd", "b.xsd", "c.groovy"}, {{"a.xsd", {"b.xsd"}}});
    usage.referenced_in = {{"x.groovy", {"src/main/resources/flow/Main.iflw"}},
                           {"y.xsd", {"x.groovy"}}};
    p.panel.show_analysis(artifact("Orders", "orders", "1"), resources(5), usage);
    using Card = std::pair<QString, QString>;
    const std::vector<Card> expected_cards{{QStringLiteral("5"), QString(Theme::INFO)},
                                           {QStringLiteral("3"), QString(Theme::DANGER)},
                                           {QStringLiteral("2"), QString(Theme::ACCENT_PRIMARY)}};
    EXPECT_EQ(p.cards(), expected_cards);

    auto* removable = p.find<QTreeWidget>("unusedTree");
    ASSERT_NE(removable, nullptr);
    EXPECT_EQ(top_level_texts(*removable),
              QStringList({QStringLiteral("a.xsd"), QStringLiteral("c.groovy")}));
    ASSERT_EQ(removable->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(removable->topLevelItem(0)->child(0)->text(0), QStringLiteral("b.xsd"));
    EXPECT_EQ(removable->height(), 104);

    auto* dependencies = p.find<QTreeWidget>("dependencyTree");
    ASSERT_NE(dependencies, nullptr);
    EXPECT_EQ(top_level_texts(*dependencies), QStringList({QStringLiteral("flow/Main.iflw")}));
    QTreeWidgetItem* flow = dependencies->topLevelItem(0);
    ASSERT_EQ(flow->childCount(), 1);
    ASSERT_EQ(flow->child(0)->childCount(), 1);
    EXPECT_EQ(flow->child(0)->child(0)->text(0), QStringLiteral("y.xsd"));
    EXPECT_EQ(dependencies->height(), 104);

    QCoreApplication::processEvents();
    for (QTreeWidget* tree : {removable, dependencies}) {
        // Rows are 28 px whatever the font, so the fixed height shows the last item in full.
        QTreeWidgetItem* last = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            last = *it;
        }
        const QRect last_row = tree->visualItemRect(last);
        EXPECT_EQ(last_row.height(), 28);
        EXPECT_LE(last_row.bottom(), tree->viewport()->height());
        EXPECT_TRUE(tree->isHeaderHidden());
        EXPECT_EQ(tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded() ||
                    tree->topLevelItem(0)->child(0)->childCount() == 0);
    }
    EXPECT_NE(p.find("unusedSectionHeader"), nullptr);
    EXPECT_NE(p.find("dependencySectionHeader"), nullptr);
}

TEST(AnalysisPanel, DenseReferencesEndEachTreeWithANote) {
    ShownPanel p;
    ResourceUsage usage = dense_unused(20);
    const ResourceUsage used = dense_referenced(20);
    usage.referenced_in = used.referenced_in;
    p.panel.show_analysis(artifact("Dense", "dense", "1"), resources(40), usage);
    for (const char* name : {"unusedTree", "dependencyTree"}) {
        auto* tree = p.find<QTreeWidget>(name);
        ASSERT_NE(tree, nullptr) << name;
        int items = 0;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            ++items;
        }
        EXPECT_EQ(items, 2001) << name;
        QTreeWidgetItem* note = tree->topLevelItem(tree->topLevelItemCount() - 1);
        EXPECT_EQ(note->text(0), QStringLiteral("… mehr als 100.000 weitere Pfade ausgelassen"))
            << name;
        EXPECT_EQ(note->childCount(), 0) << name;
        EXPECT_EQ(tree->height(), 2001 * 28 + 20) << name;
    }
}

TEST(AnalysisPanel, TenantTextIsShownAsPlainText) {
    const QString link = QStringLiteral("<a href=\"https://example.invalid\">x</a>");
    const std::string hostile = link.toStdString();
    ShownPanel p;
    p.panel.show_loading(QStringLiteral("Analysiere ") + link + QStringLiteral("..."));
    EXPECT_EQ(p.find<QLabel>("loadingMessage")->textFormat(), Qt::PlainText);

    p.panel.show_analysis(artifact(hostile, hostile, "<b>1</b>"), {}, unused({hostile}));
    auto* name = p.find<QLabel>("artifactName");
    EXPECT_EQ(name->text(), link);
    EXPECT_EQ(name->textFormat(), Qt::PlainText);

    // The id line is rich text: what it renders must be the tenant's characters, with no link.
    QTextDocument shown;
    shown.setHtml(p.find<QLabel>("artifactIdLine")->text());
    EXPECT_EQ(shown.toPlainText(), link + QStringLiteral(" \u2022 <b>1</b>"));
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            EXPECT_FALSE(fragment.fragment().charFormat().isAnchor());
        }
    }
    EXPECT_EQ(p.find<QTreeWidget>("unusedTree")->topLevelItem(0)->text(0), link);
}

TEST(AnalysisPanel, EveryButtonHasAnAccessibleName) {
    ShownPanel p;
    p.panel.show_analysis(artifact("Orders", "orders", "Active"), {}, unused({"a.xsd"}));
    const QList<QAbstractButton*> buttons = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.panel.findChildren<QAbstractButton*>();
    }();
    // "Verlauf", "Erneut analysieren", "Jetzt bereinigen".
    ASSERT_EQ(buttons.size(), 3);
    for (QAbstractButton* button : buttons) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tarnwick
