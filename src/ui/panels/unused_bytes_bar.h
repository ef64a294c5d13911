#pragma once

#include <QStyledItemDelegate>

#include <cstdint>

namespace tarnwick {

// Draws a cell of unused bytes as a bar in the theme's danger colour, as long against the cell
// as its bytes against the largest value of the column, with the size written after it; the
// worst packages stand out at a glance. The cell's sort value holds the bytes.
class UnusedBytesBar : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The bytes that fill a whole bar.
    void set_maximum(std::uint64_t bytes) { maximum_ = bytes; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::uint64_t maximum_ = 0;
};

// The item role that holds what a cell of the overview sorts by.
inline constexpr int kSortRole = Qt::UserRole + 1;

}  // namespace tarnwick
