/*
 * Builds the tree behind ScriptCollectionsTable from a SharedScriptResolution. show_resolution
 * clears the tree, asks collection_item for one top row per collection use in the resolution's
 * order, and adds one row from missing_collections_item last, when any reference points to a
 * collection the tenant lacks. Under a collection row are its scripts, each with the flows using
 * it, and then a group of its broken references, each drawn by broken_item. Status texts and
 * colours come from the shared scripts section, so both views show a status alike.
 */
#include "ui/panels/script_collections_table.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStringList>

#include <map>

#include "core/translated.h"
#include "ui/panels/shared_scripts_section.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

namespace tarnwick {
namespace {

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

QString joined(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list.append(text_of(text));
    }
    return list.join(QStringLiteral(", "));
}

// %Ln is replaced by the number passed as the plural argument, and that argument also picks the
// translation's plural form.
QString flow_count(std::size_t count) {
    return QCoreApplication::translate("ScriptCollectionsTable", "%Ln Artefakte", nullptr,
                                       plural_count(count));
}

// "Flow / Script (Skript fehlt)", the status in its colour.
QTreeWidgetItem* broken_item(const BrokenReference& broken) {
    const ResolvedReference& resolved = broken.resolved;
    // A reference without a script names only the flow; with one, the row reads flow → script.
    const QString target =
        resolved.reference.script
            ? QCoreApplication::translate("ScriptCollectionsTable", "%1 → %2")
                  .arg(text_of(broken.flow_id), text_of(*resolved.reference.script))
            : text_of(broken.flow_id);
    auto* item = new QTreeWidgetItem({target});
    item->setText(ScriptCollectionsTable::broken_column,
                  shared_script_status_text(resolved.status));
    // The status colour tints the name column as well as the status column, so a broken reference
    // stands out in the tree's first column too.
    item->setForeground(ScriptCollectionsTable::collection_column,
                        shared_script_status_colour(resolved.status));
    item->setForeground(ScriptCollectionsTable::broken_column,
                        shared_script_status_colour(resolved.status));
    return item;
}

QTreeWidgetItem* collection_item(const CollectionUse& use, const QIcon& icon) {
    const ScriptCollection& collection = use.collection;
    auto* item =
        new QTreeWidgetItem({QCoreApplication::translate("ScriptCollectionsTable", "%1 (%2)")
                                 .arg(text_of(collection.name), text_of(collection.id)),
                             text_of(collection.package_id), flow_count(use.flows.size())});
    item->setIcon(ScriptCollectionsTable::collection_column, icon);
    // The unused column has four cases, checked in this order: the collection's scripts could not
    // be read, its unused scripts are not yet known, none are unused, or the unused ones are
    // listed in warning colour.
    if (!collection.scripts) {
        item->setText(ScriptCollectionsTable::unused_column,
                      QCoreApplication::translate("ScriptCollectionsTable", "nicht lesbar"));
        item->setForeground(ScriptCollectionsTable::unused_column, QColor(Theme::TEXT_MUTED));
    } else if (!use.unused_scripts) {
        item->setText(ScriptCollectionsTable::unused_column,
                      QCoreApplication::translate("ScriptCollectionsTable", "noch nicht bekannt"));
        item->setForeground(ScriptCollectionsTable::unused_column, QColor(Theme::TEXT_MUTED));
    } else if (use.unused_scripts->empty()) {
        item->setText(ScriptCollectionsTable::unused_column,
                      QCoreApplication::translate("ScriptCollectionsTable", "keine"));
    } else {
        item->setText(ScriptCollectionsTable::unused_column, joined(*use.unused_scripts));
        item->setForeground(ScriptCollectionsTable::unused_column, QColor(Theme::WARNING));
    }
    // The broken column always holds the count, "0" included; only a count above zero is coloured
    // as danger.
    item->setText(ScriptCollectionsTable::broken_column, QString::number(use.broken.size()));
    if (!use.broken.empty()) {
        item->setForeground(ScriptCollectionsTable::broken_column, QColor(Theme::DANGER));
    }

    // An unreadable collection yields an empty list here, so its row gets no script children.
    for (const std::string& script : collection.scripts.value_or(std::vector<std::string>{})) {
        // Every script of the collection must have an entry in used_by, because at() throws
        // std::out_of_range for a missing key.
        const std::vector<std::string>& flows = use.used_by.at(script);
        auto* script_item = new QTreeWidgetItem({text_of(script), {}, flow_count(flows.size())});
        // A script is marked unused only when the unused scripts are known and contain it; while
        // they are unknown, no script row gets a mark.
        const bool unused =
            use.unused_scripts && std::find(use.unused_scripts->begin(), use.unused_scripts->end(),
                                            script) != use.unused_scripts->end();
        if (unused) {
            script_item->setText(
                ScriptCollectionsTable::unused_column,
                QCoreApplication::translate("ScriptCollectionsTable", "ungenutzt"));
            script_item->setForeground(ScriptCollectionsTable::unused_column,
                                       QColor(Theme::WARNING));
        }
        for (const std::string& flow : flows) {
            script_item->addChild(new QTreeWidgetItem({text_of(flow)}));
        }
        item->addChild(script_item);
    }
    // The broken references get one group row after all the script rows, and only when there is at
    // least one.
    if (!use.broken.empty()) {
        auto* group = new QTreeWidgetItem(
            {QCoreApplication::translate("ScriptCollectionsTable", "Defekte Referenzen")});
        group->setForeground(ScriptCollectionsTable::collection_column, QColor(Theme::DANGER));
        for (const BrokenReference& broken : use.broken) {
            group->addChild(broken_item(broken));
        }
        item->addChild(group);
    }
    return item;
}

// One row for the references to collections the tenant lacks, grouped by collection id.
QTreeWidgetItem* missing_collections_item(const SharedScriptResolution& resolution) {
    // std::map orders the missing collections by id, so their rows come out sorted; the pointers
    // refer into resolution.broken, which outlives this function's use of them.
    std::map<std::string, std::vector<const BrokenReference*>> by_collection;
    for (const BrokenReference& broken : resolution.broken) {
        if (broken.resolved.status == SharedScriptStatus::missing_collection) {
            by_collection[broken.resolved.reference.collection].push_back(&broken);
        }
    }
    // With no missing collection, show_resolution appends no extra row.
    if (by_collection.empty()) {
        return nullptr;
    }
    auto* item = new QTreeWidgetItem(
        {QCoreApplication::translate("ScriptCollectionsTable", "Fehlende Script Collections")});
    item->setForeground(ScriptCollectionsTable::collection_column, QColor(Theme::DANGER));
    // Sums the references over all missing collections: two references to one collection and one
    // to another give 3.
    std::size_t count = 0;
    for (const auto& [collection, references] : by_collection) {
        auto* missing = new QTreeWidgetItem({text_of(collection)});
        missing->setForeground(ScriptCollectionsTable::collection_column, QColor(Theme::DANGER));
        for (const BrokenReference* broken : references) {
            missing->addChild(broken_item(*broken));
        }
        count += references.size();
        item->addChild(missing);
    }
    item->setText(ScriptCollectionsTable::broken_column, QString::number(count));
    item->setForeground(ScriptCollectionsTable::broken_column, QColor(Theme::DANGER));
    return item;
}

}  // namespace

ScriptCollectionsTable::ScriptCollectionsTable(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("scriptCollectionsTable"));
    setAccessibleName(QCoreApplication::translate("ScriptCollectionsTable", "Script Collections"));
    // Five columns, in the order of the Column enum, which the helpers above use as indices.
    setColumnCount(5);
    setHeaderLabels({QCoreApplication::translate("ScriptCollectionsTable", "Script Collection"),
                     QCoreApplication::translate("ScriptCollectionsTable", "Package"),
                     QCoreApplication::translate("ScriptCollectionsTable", "Genutzt von"),
                     QCoreApplication::translate("ScriptCollectionsTable", "Ungenutzte Skripte"),
                     QCoreApplication::translate("ScriptCollectionsTable", "Defekte Referenzen")});
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setStyleSheet(shared_scripts_table_style());
    // Wide enough for every row, expanded or not.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void ScriptCollectionsTable::show_resolution(const SharedScriptResolution& resolution) {
    // Clearing first makes each call replace the whole tree rather than add to it.
    clear();
    const QIcon icon =
        make_icon(QStringLiteral("layer-group"), QColor(Theme::ACCENT_DARK), QSize(16, 16));
    // The rows are gathered first and added to the tree in a single call.
    QList<QTreeWidgetItem*> rows;
    for (const CollectionUse& use : resolution.collections) {
        rows.append(collection_item(use, icon));
    }
    if (QTreeWidgetItem* missing = missing_collections_item(resolution)) {
        rows.append(missing);
    }
    addTopLevelItems(rows);
}

}  // namespace tarnwick
