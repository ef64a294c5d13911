/*
 * Builds two small display widgets. One is a fixed-height stat card showing an icon, a large value
 * and a capitalised caption. The other is a section header with an optional 16 px accent icon
 * beside a capitalised caption. Both style their labels from Theme::fill templates with
 * transparent backgrounds, so the parent's background shows through. capitals_font draws captions
 * in uppercase with absolute letter spacing, and the card keeps a pointer to its value label so
 * set_value can replace the text later.
 */
#include "ui/widgets/cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

namespace tarnwick {

// Starts from a copy of base, so family and size stay as set elsewhere. The text itself is not
// changed, only drawn in capitals. The spacing is absolute pixels, so 1.0 adds 1 px between
// letters whatever the font size.
QFont capitals_font(const QFont& base, qreal letter_spacing_px) {
    QFont font(base);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letter_spacing_px);
    return font;
}

StatCard::StatCard(const QString& title, const QVariant& value, const QString& icon_name,
                   const QColor& color, QWidget* parent)
    : QFrame(parent), value_label_(new QLabel(this)) {
    // An ID selector matches this frame alone. A QFrame type selector would also match the child
    // QLabels, since QLabel derives from QFrame, and would give them the border too.
    setObjectName(QStringLiteral("statCard"));
    // With the 12 px top and bottom margins set below, 66 px remain for the value and caption
    // column.
    setFixedHeight(90);
    setStyleSheet(Theme::fill(QLatin1StringView(R"(
#statCard {
    background: @BG_ELEVATED@;
    border: 1px solid @BORDER_SUBTLE@;
    border-radius: 12px;
})")));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("statCardIcon"));
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    // A 28 px pixmap centred in the 32 px label leaves 2 px on each side.
    icon->setPixmap(icon_pixmap(icon_name, color, QSize(28, 28)));
    row->addWidget(icon);

    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    value_label_->setObjectName(QStringLiteral("statCardValue"));
    value_label_->setStyleSheet(Theme::fill(QLatin1StringView(
        "font-size: 24px; font-weight: 700; color: @TEXT_PRIMARY@; background: transparent;")));
    // The first value goes through the same conversion as later updates. value_label_ already
    // exists here because the initializer list creates it.
    set_value(value);
    column->addWidget(value_label_);

    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("statCardTitle"));
    caption->setStyleSheet(Theme::fill(
        QLatin1StringView("font-size: 11px; color: @TEXT_MUTED@; background: transparent;")));
    caption->setFont(capitals_font(caption->font(), 1.0));
    column->addWidget(caption);
    row->addLayout(column);
    row->addStretch();
}

void StatCard::set_value(const QVariant& value) {
    // QVariant::toString gives an empty string for types it cannot convert, so the card then shows
    // no value.
    value_label_->setText(value.toString());
}

SectionHeader::SectionHeader(const QString& title, const QString& icon_name, QWidget* parent)
    : QWidget(parent) {
    // The attribute and the transparent style sheet together let the header take on whatever
    // background its pane has.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent;"));

    auto* row = new QHBoxLayout(this);
    // The 8 px bottom margin separates the caption from the section content below it.
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(8);

    // Without an icon, the caption starts at the left edge.
    if (!icon_name.isEmpty()) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("sectionHeaderIcon"));
        icon->setStyleSheet(QStringLiteral("background: transparent;"));
        icon->setPixmap(icon_pixmap(icon_name, QColor(Theme::ACCENT_PRIMARY), QSize(16, 16)));
        row->addWidget(icon);
    }

    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("sectionHeaderTitle"));
    caption->setStyleSheet(Theme::fill(QLatin1StringView(
        "background: transparent; font-size: 11px; font-weight: 600; color: @TEXT_MUTED@;")));
    // Spacing of 1.5 px, wider than the stat card caption's 1.0.
    caption->setFont(capitals_font(caption->font(), 1.5));
    row->addWidget(caption);
    row->addStretch();
}

}  // namespace tarnwick
