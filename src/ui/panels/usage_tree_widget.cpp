/*
 * Turns a built UsageTree into a fully expanded QTreeWidget with no scroll bars. The tree's items
 * arrive as a flat, depth-first list. Each item's depth picks its parent, its name picks a tinted
 * icon from a per-build cache, and the look picks the style sheet and tints. When the tree was cut
 * short, an italic note about the omitted paths ends the top level. The widget's fixed height
 * comes from the item count, so every row shows without scrolling.
 */
#include "ui/panels/usage_tree_widget.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>

#include "ui/theme/icons.h"
#include "ui/theme/resource_icon.h"
#include "ui/theme/theme.h"

namespace tarnwick {

namespace {

// Items are 20 px high plus their padding: 28 px a row, whatever the font, so that the tree's
// fixed height of 28 px per item shows every item.
constexpr QLatin1StringView kRemovableStyle{R"(
QTreeWidget {
    background: #fef2f2;
    border: 1px solid @DANGER_BORDER@;
    border-radius: 10px;
    padding: 8px;
    outline: 0;
}
QTreeWidget::item {
    height: 20px;
    padding: 4px 8px;
    border-radius: 4px;
    color: @DANGER@;
}
QTreeWidget::item:hover {
    background: #fee2e2;
}
QTreeWidget::branch {
    background: transparent;
}
)"};

constexpr QLatin1StringView kDependenciesStyle{R"(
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
    border-radius: 4px;
}
QTreeWidget::item:hover {
    background: @BG_LIGHT@;
}
QTreeWidget::branch {
    background: transparent;
}
)"};

// Dependencies needs only the theme's placeholders. Removable also swaps @DANGER_BORDER@ for the
// danger colour at alpha 0x40, written as rgba(r, g, b, 64).
QString style_for(UsageTreeLook look) {
    if (look == UsageTreeLook::Dependencies) {
        return Theme::fill(kDependenciesStyle);
    }
    QColor border(Theme::DANGER);
    border.setAlpha(0x40);
    const QString rgba = QStringLiteral("rgba(%1, %2, %3, %4)")
                             .arg(border.red())
                             .arg(border.green())
                             .arg(border.blue())
                             .arg(border.alpha());
    return Theme::fill(kRemovableStyle).replace(QStringLiteral("@DANGER_BORDER@"), rgba);
}

// Rendering an icon means drawing an SVG; a tree shows the same few icons many times over.
class IconCache {
public:
    // The key joins the icon name with the tint's #rrggbb name. The same icon in two tints is
    // therefore made and kept twice, and each pair is rendered only once per tree.
    QIcon get(const QString& icon_name, const QColor& tint) {
        const QString key = icon_name + tint.name();
        auto found = icons_.constFind(key);
        if (found == icons_.constEnd()) {
            found = icons_.insert(key, make_icon(icon_name, tint, QSize(16, 16)));
        }
        return *found;
    }

private:
    QHash<QString, QIcon> icons_;
};

// With only ItemIsEnabled set, the note can't be selected. Its text comes from omitted_paths_text.
QTreeWidgetItem* omission_note(const UsageTree& tree, IconCache& icons) {
    const QColor muted(Theme::TEXT_MUTED);
    auto* note = new QTreeWidgetItem({omitted_paths_text(tree)});
    note->setIcon(0, icons.get(QStringLiteral("ellipsis-h"), muted));
    note->setForeground(0, muted);
    QFont italic;
    italic.setItalic(true);
    note->setFont(0, italic);
    note->setFlags(Qt::ItemIsEnabled);
    return note;
}

}  // namespace

QTreeWidget* make_usage_tree_widget(const UsageTree& tree, UsageTreeLook look, QWidget* parent) {
    auto* widget = new QTreeWidget(parent);
    widget->setHeaderHidden(true);
    widget->setColumnCount(1);
    widget->setIndentation(20);
    widget->setIconSize(QSize(16, 16));
    widget->setUniformRowHeights(true);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setStyleSheet(style_for(look));

    const bool removable = look == UsageTreeLook::Removable;
    const QColor root_tint(removable ? Theme::DANGER : Theme::ACCENT_PRIMARY);
    const QColor child_tint(removable ? Theme::DANGER : Theme::SUCCESS);

    // Built apart from the widget and handed over at once: inserting one by one into a shown
    // model costs a signal round per item.
    IconCache icons;
    QList<QTreeWidgetItem*> roots;
    // The items must come in depth-first order, each one at most one level deeper than the item
    // before it.
    std::vector<QTreeWidgetItem*> open_parents;  // the item at each depth of the current path
    for (const UsageTreeItem& entry : tree.items) {
        const QString name = QString::fromStdString(entry.name);
        auto* item = new QTreeWidgetItem({QString::fromStdString(entry.text)});
        item->setIcon(
            0, icons.get(resource_icon_name(name), entry.depth == 0 ? root_tint : child_tint));
        // Cutting the path to the entry's depth leaves its parent last. For depths 0, 1, 2, 1, the
        // fourth entry cuts the path to one item, the root, and becomes its child.
        open_parents.resize(entry.depth);
        if (entry.depth == 0) {
            roots.append(item);
        } else {
            open_parents.back()->addChild(item);
        }
        open_parents.push_back(item);
    }
    // The note joins the top level last, below every root.
    if (tree.truncated()) {
        roots.append(omission_note(tree, icons));
    }
    widget->addTopLevelItems(roots);
    widget->expandAll();

    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Scroll bars are off, so the whole tree must fit this height, which allows 28 px per row as
    // the style sheet sizes them.
    widget->setFixedHeight(usage_tree_height(tree.item_count()));
    return widget;
}

}  // namespace tarnwick
