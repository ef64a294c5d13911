#include "ui/panels/unused_bytes_bar.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/theme/theme.h"

namespace tarnwick {

namespace {

constexpr int kBarHeight = 8;
constexpr int kPadding = 8;
// As the other cells of the table: the header's sort mark sits in it.
constexpr int kRightPadding = 20;
// The share of the cell the bar may take; the size text takes the rest.
constexpr double kBarShare = 0.6;

void fill_rounded(QPainter& painter, const QRectF& rect, const QColor& colour) {
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(path, colour);
}

}  // namespace

void UnusedBytesBar::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    // The cell's background and selection as usual, its text after the bar.
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);

    const QRect cell = option.rect.adjusted(kPadding, 0, -kRightPadding, 0);
    const int track_width = static_cast<int>(cell.width() * kBarShare);
    const QRectF track(cell.left(), cell.center().y() - kBarHeight / 2.0, track_width, kBarHeight);
    const std::uint64_t bytes = index.data(kSortRole).toULongLong();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    fill_rounded(*painter, track, QColor(Theme::BG_LIGHT));
    if (bytes > 0 && maximum_ > 0) {
        const double share =
            std::clamp(static_cast<double>(bytes) / static_cast<double>(maximum_), 0.0, 1.0);
        // However small, a package with unused bytes shows a sliver.
        const double width = std::max(track.height(), track.width() * share);
        fill_rounded(*painter, QRectF(track.left(), track.top(), width, track.height()),
                     QColor(Theme::DANGER));
    }
    painter->setPen(QColor(bytes > 0 ? Theme::TEXT_PRIMARY : Theme::TEXT_MUTED));
    painter->drawText(cell.adjusted(track_width + kPadding, 0, 0, 0),
                      Qt::AlignVCenter | Qt::AlignRight, text);
    painter->restore();
}

}  // namespace tarnwick
