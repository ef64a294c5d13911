/*
 * Shared pieces for showing shared script references: the style of their tables, the text and
 * colour of each reference status, and the card that lists one flow's references.
 * resolved_references gives a flow's references their status, taken from a resolution when it
 * covers the flow and unknown otherwise, and make_shared_scripts_section draws such a list as a
 * fixed-height table. ScriptCollectionsTable uses the same style and status helpers, so both views
 * look alike.
 */
#include "ui/panels/shared_scripts_section.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/theme/theme.h"
#include "ui/widgets/cards.h"

namespace tarnwick {
namespace {

// Like the dependency tree, with column headers, and without styling the branches so that the
// tables keep their expand arrows.
constexpr QLatin1StringView kTableStyle{R"(
QTreeWidget {
    background: @BG_ELEVATED@;
    border: 1px solid @BORDER_SUBTLE@;
    border-radius: 10px;
    padding: 8px;
    outline: 0;
}
QTreeWidget::item {
    height: 20px;
    padding: 4px 8px;
}
QHeaderView::section {
    background: @BG_ELEVATED@;
    color: @TEXT_SECONDARY@;
    border: none;
    border-bottom: 1px solid @BORDER_SUBTLE@;
    padding: 4px 8px;
    font-weight: 600;
}
)"};

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The @…@ tokens of kTableStyle are handed to Theme::fill to be filled in.
QString shared_scripts_table_style() {
    return Theme::fill(kTableStyle);
}

// Any status not handled by a case, unknown included, falls through to "unbekannt".
QString shared_script_status_text(SharedScriptStatus status) {
    switch (status) {
        case SharedScriptStatus::found:
            return QCoreApplication::translate("SharedScripts", "gefunden");
        case SharedScriptStatus::missing_script:
            return QCoreApplication::translate("SharedScripts", "Skript fehlt");
        case SharedScriptStatus::missing_collection:
            return QCoreApplication::translate("SharedScripts", "Script Collection fehlt");
        case SharedScriptStatus::unknown:
            break;
    }
    return QCoreApplication::translate("SharedScripts", "unbekannt");
}

// Both kinds of missing reference share the danger colour; unknown and any unhandled value get the
// muted one.
QColor shared_script_status_colour(SharedScriptStatus status) {
    switch (status) {
        case SharedScriptStatus::found:
            return QColor(Theme::SUCCESS);
        case SharedScriptStatus::missing_script:
        case SharedScriptStatus::missing_collection:
            return QColor(Theme::DANGER);
        case SharedScriptStatus::unknown:
            break;
    }
    return QColor(Theme::TEXT_MUTED);
}

std::vector<ResolvedReference> resolved_references(const SharedScriptReferences& references,
                                                   const SharedScriptResolution* resolution,
                                                   const std::string& flow_id) {
    // A null resolution, or one that does not hold this flow, falls back to the flow's own
    // references, each with status unknown and in the same order.
    if (resolution != nullptr) {
        const auto found = resolution->flows.find(flow_id);
        if (found != resolution->flows.end()) {
            return found->second;
        }
    }
    std::vector<ResolvedReference> unresolved;
    for (const SharedScriptReference& reference : references.references) {
        unresolved.push_back({reference, SharedScriptStatus::unknown});
    }
    return unresolved;
}

QWidget* make_shared_scripts_section(const std::vector<ResolvedReference>& references,
                                     QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("sharedScriptsSection"));
    section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QString title = QCoreApplication::translate("SharedScripts", "Gemeinsame Skripte");
    auto* header = new SectionHeader(title, QStringLiteral("scroll"), section);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(header);

    auto* table = new QTreeWidget(section);
    table->setObjectName(QStringLiteral("sharedScriptsTree"));
    table->setAccessibleName(title);
    // The rows have no children, so the root decoration that would leave room for expand arrows is
    // turned off.
    table->setRootIsDecorated(false);
    table->setColumnCount(3);
    table->setHeaderLabels({QCoreApplication::translate("SharedScripts", "Script Collection"),
                            QCoreApplication::translate("SharedScripts", "Skript"),
                            QCoreApplication::translate("SharedScripts", "Status")});
    table->setUniformRowHeights(true);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(shared_scripts_table_style());
    table->header()->setStretchLastSection(false);
    // Stretching every section splits the width evenly over the three columns.
    table->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (const ResolvedReference& resolved : references) {
        auto* item = new QTreeWidgetItem(
            {text_of(resolved.reference.collection),
             resolved.reference.script
                 ? text_of(*resolved.reference.script)
                 : QCoreApplication::translate("SharedScripts", "(nur im Manifest verlangt)"),
             shared_script_status_text(resolved.status)});
        item->setForeground(2, shared_script_status_colour(resolved.status));
        // A reference without a script shows a muted placeholder text in the script column.
        if (!resolved.reference.script) {
            item->setForeground(1, QColor(Theme::TEXT_MUTED));
        }
        table->addTopLevelItem(item);
    }
    // As high as its rows: the view scrolls, not the table.
    const int rows = static_cast<int>(references.size());
    // Each row is 28 px tall, the item height of 20 plus 4 px padding above and below, and the 20
    // px make room for the table's padding and border. A 30 px header with 3 rows gives 30 + 84 +
    // 20 = 134. With both scroll bars off, a smaller height would clip rows.
    table->setFixedHeight(table->header()->sizeHint().height() + 28 * rows + 20);
    column->addWidget(table);
    return section;
}

}  // namespace tarnwick
