/*
 * The label paints its own text, cut with "…" to the contents width. It answers tool-tip events
 * with the full text only while that cut is happening. The elision test and the paint use the same
 * fontMetrics and contentsRect, so the tool tip appears exactly when the painted text is
 * shortened. minimumSizeHint lets layouts shrink the label down to a single ellipsis.
 */
#include "ui/widgets/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace tarnwick {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Plain text keeps the width measured with horizontalAdvance equal to what is drawn. Rich text
    // would lay out differently.
    setTextFormat(Qt::PlainText);
    setText(text);
    // Ignored horizontally means the layout may give any width regardless of the text's size hint,
    // so long text is cut instead of widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    // One ellipsis plus the left and right margins: for example, a 10 px glyph with 2 px margins
    // on each side gives 14 px. The height stays QLabel's own.
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + margins.left() +
                margins.right(),
            QLabel::minimumSizeHint().height()};
}

bool ElidedLabel::is_elided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool ElidedLabel::event(QEvent* event) {
    // A tool tip set on the label takes precedence: QLabel::event then shows it. Returning true
    // stops the default handling from showing anything else.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && is_elided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plain_tool_tip(text()),
                           this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    // The frame and a style sheet's background; the text is drawn here, cut to the width.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

QString plain_tool_tip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

}  // namespace tarnwick
