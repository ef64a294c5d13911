/*
 * Themed input widgets. Each constructor applies a Theme::fill template. The list widget also
 * installs a delegate that reports zero width for every item, so the view never gains a horizontal
 * scroll range. The same delegate shows the full text as a tool tip whenever it is wider than the
 * item's text area. Tool tips pass through plain_tool_tip, so text that looks like markup still
 * shows as typed.
 */
#include "ui/widgets/fields.h"

#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"

namespace tarnwick {

namespace {

// Items no wider than the list: a long text ends in "…" instead of making the list scroll
// sideways, and the tool tip then shows it whole, above the item's own tool tip.
class FittingItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A width of 0 keeps the content width from exceeding the viewport. The height comes from the
    // base class, so rows keep their natural height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(0);
        return size;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // Only tool-tip events on real items are handled here. Everything else goes to the base
        // class, which shows the item's own ToolTipRole text.
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            // initStyleOption fills the copy with this index's font, icon and text, so
            // subElementRect measures the text area as painted, without the icon and padding.
            QStyleOptionViewItem item(option);
            initStyleOption(&item, index);
            const QRect text_area =
                view->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
            const QString text = index.data(Qt::DisplayRole).toString();
            // Example: text 240 px wide in a 180 px area shows the tip here. Text 150 px wide
            // falls through to the base handler.
            if (item.fontMetrics.horizontalAdvance(text) > text_area.width()) {
                const QString own = index.data(Qt::ToolTipRole).toString();
                // The item's own tool tip follows the full text after a newline. The visualRect
                // argument makes the tip close once the mouse leaves the item.
                QToolTip::showText(
                    event->globalPos(),
                    plain_tool_tip(own.isEmpty() ? text : text + QLatin1Char('\n') + own), view,
                    view->visualRect(index));
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

constexpr QLatin1StringView kLineEditStyle{R"(
QLineEdit {
    background: @BG_ELEVATED@;
    color: @TEXT_PRIMARY@;
    border: 1px solid @BORDER_SUBTLE@;
    border-radius: 8px;
    padding: 10px 14px;
    font-size: 13px;
    selection-background-color: @ACCENT_TERTIARY@;
}
QLineEdit:focus {
    border: 2px solid @ACCENT_PRIMARY@;
    background: white;
}
)"};

// The popup list is styled through the descendant selector QComboBox QAbstractItemView, since it
// is a separate widget from the box itself.
constexpr QLatin1StringView kComboBoxStyle{R"(
QComboBox {
    background: @BG_ELEVATED@;
    color: @TEXT_PRIMARY@;
    border: 1px solid @BORDER_SUBTLE@;
    border-radius: 8px;
    padding: 10px 14px;
    font-size: 13px;
    min-width: 150px;
}
QComboBox:hover {
    border-color: @ACCENT_PRIMARY@;
}
QComboBox:focus {
    border: 2px solid @ACCENT_PRIMARY@;
}
QComboBox::drop-down {
    border: none;
    width: 30px;
}
QComboBox::down-arrow {
    image: url(:/theme/combo_arrow.svg);
    width: 10px;
    height: 6px;
    margin-right: 10px;
}
QComboBox QAbstractItemView {
    background: white;
    color: @TEXT_PRIMARY@;
    border: 1px solid @BORDER_MEDIUM@;
    border-radius: 8px;
    padding: 4px;
    selection-background-color: @ACCENT_TERTIARY@;
    selection-color: @TEXT_PRIMARY@;
}
QComboBox QAbstractItemView::item {
    padding: 8px 12px;
    border-radius: 4px;
}
QComboBox QAbstractItemView::item:hover {
    background: @BG_LIGHT@;
}
)"};

// Hover and selected share the same rules, so a selected item looks the same as a hovered one.
constexpr QLatin1StringView kListStyle{R"(
QListWidget {
    background: @BG_ELEVATED@;
    border: 1px solid @BORDER_SUBTLE@;
    border-radius: 10px;
    padding: 4px;
    outline: none;
}
QListWidget::item {
    background: transparent;
    color: @TEXT_SECONDARY@;
    padding: 4px 8px;
    border-radius: 4px;
    margin: 0;
}
QListWidget::item:hover {
    background: @BG_LIGHT@;
    color: @TEXT_PRIMARY@;
}
QListWidget::item:selected {
    background: @BG_LIGHT@;
    color: @TEXT_PRIMARY@;
}
)"};

// A 2 px radius on a bar 4 px high gives fully rounded ends.
constexpr QLatin1StringView kProgressStyle{R"(
QProgressBar {
    background: @BG_LIGHT@;
    border: none;
    border-radius: 2px;
}
QProgressBar::chunk {
    background: @GRADIENT_ACCENT@;
    border-radius: 2px;
}
)"};

}  // namespace

ModernLineEdit::ModernLineEdit(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(placeholder);
    setStyleSheet(Theme::fill(kLineEditStyle));
}

ModernComboBox::ModernComboBox(QWidget* parent) : QComboBox(parent) {
    setStyleSheet(Theme::fill(kComboBoxStyle));
}

ModernListWidget::ModernListWidget(QWidget* parent) : QListWidget(parent) {
    setIconSize(QSize(16, 16));
    setSpacing(0);
    // Together with the delegate's zero width, the scroll bar stays hidden and the view cuts text
    // at the item's right edge with the elide mode set next.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    // The delegate is parented to the list, so the list deletes it.
    setItemDelegate(new FittingItemDelegate(this));
    setStyleSheet(Theme::fill(kListStyle));
}

ModernProgressBar::ModernProgressBar(QWidget* parent) : QProgressBar(parent) {
    setFixedHeight(4);
    // Hides the percentage text, which would not fit in 4 px anyway.
    setTextVisible(false);
    setStyleSheet(Theme::fill(kProgressStyle));
}

}  // namespace tarnwick
