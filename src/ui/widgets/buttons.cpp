/*
 * Gives three QPushButton subclasses their look. Each constructor passes its own style sheet
 * template, icon tint and icon size to one shared helper, which sets a pointing-hand cursor, adds
 * an optional tinted square icon and applies the template after Theme::fill has replaced its
 * @NAME@ placeholders with palette values. Palette colours come from Theme. The few hover and
 * pressed colours that are written as literals sit in the templates themselves.
 */
#include "ui/widgets/buttons.h"

#include <QColor>

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

namespace tarnwick {

namespace {

// States are written hover, pressed, disabled: at equal specificity the later rule wins, so
// pressed beats hover and disabled beats both.
constexpr QLatin1StringView kAccentStyle{R"(
QPushButton {
    background: @GRADIENT_ACCENT@;
    color: white;
    border: none;
    border-radius: 8px;
    padding: 10px 20px;
    font-size: 13px;
    font-weight: 600;
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3ee8bc, stop:1 #20c9b7);
}
QPushButton:pressed {
    background: @ACCENT_DARK@;
}
QPushButton:disabled {
    background: @BG_LIGHT@;
    color: @TEXT_DISABLED@;
}
)"};

// Unlike the accent and danger templates, this one has no :disabled rule, so a disabled ghost
// button keeps its normal colours from this sheet.
constexpr QLatin1StringView kGhostStyle{R"(
QPushButton {
    background: transparent;
    color: @TEXT_SECONDARY@;
    border: 1px solid @BORDER_MEDIUM@;
    border-radius: 6px;
    padding: 6px 12px;
    font-size: 12px;
    font-weight: 500;
}
QPushButton:hover {
    background: @BG_LIGHT@;
    color: @ACCENT_SECONDARY@;
    border-color: @ACCENT_PRIMARY@;
}
QPushButton:pressed {
    background: @BORDER_SUBTLE@;
}
)"};

// The state rules follow the same order as the accent template, so :disabled overrides :pressed
// and :hover here too.
constexpr QLatin1StringView kDangerStyle{R"(
QPushButton {
    background: @DANGER@;
    color: white;
    border: none;
    border-radius: 6px;
    padding: 8px 16px;
    font-size: 12px;
    font-weight: 600;
}
QPushButton:hover {
    background: #ff5a68;
}
QPushButton:pressed {
    background: #e63e4c;
}
QPushButton:disabled {
    background: @BG_LIGHT@;
    color: @TEXT_DISABLED@;
}
)"};

// icon_px sets both sides of a square icon, so 16 gives a 16×16 icon. The template is filled again
// on each call, so every button gets its own filled copy of the sheet.
void style_button(QPushButton& button, const QString& icon_name, const QColor& tint, int icon_px,
                  QLatin1StringView style) {
    button.setCursor(Qt::PointingHandCursor);
    // An empty name skips both setIcon and setIconSize, so the button keeps its default icon size
    // and shows no icon.
    if (!icon_name.isEmpty()) {
        const QSize size(icon_px, icon_px);
        button.setIcon(make_icon(icon_name, tint, size));
        button.setIconSize(size);
    }
    button.setStyleSheet(Theme::fill(style));
}

}  // namespace

AccentButton::AccentButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent) {
    // White icon on the gradient, at 16 px, which is larger than the 14 px used by the ghost and
    // danger buttons.
    style_button(*this, icon_name, QColor(Qt::white), 16, kAccentStyle);
}

GhostButton::GhostButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent) {
    // The icon is tinted ACCENT_SECONDARY, the same colour the ghost template gives the text on
    // hover.
    style_button(*this, icon_name, QColor(Theme::ACCENT_SECONDARY), 14, kGhostStyle);
}

DangerButton::DangerButton(const QString& text, const QString& icon_name, QWidget* parent)
    : QPushButton(text, parent) {
    style_button(*this, icon_name, QColor(Qt::white), 14, kDangerStyle);
}

}  // namespace tarnwick
