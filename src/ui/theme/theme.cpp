/*
 * Builds the application stylesheet by replacing @NAME@ placeholders in a template with palette
 * values. A fixed table pairs each placeholder name with its Theme constant. fill walks that table
 * over any template, and get_stylesheet applies it to the global one.
 */
#include "ui/theme/theme.h"

#include <array>
#include <utility>

namespace tarnwick {

namespace {

// Only names listed here are replaced. A placeholder whose name is missing stays in the text as
// written, including its @ signs.
constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 18> kPalette{{
    {QLatin1StringView("BG_MEDIUM"), Theme::BG_MEDIUM},
    {QLatin1StringView("BG_LIGHT"), Theme::BG_LIGHT},
    {QLatin1StringView("BG_ELEVATED"), Theme::BG_ELEVATED},
    {QLatin1StringView("ACCENT_PRIMARY"), Theme::ACCENT_PRIMARY},
    {QLatin1StringView("ACCENT_SECONDARY"), Theme::ACCENT_SECONDARY},
    {QLatin1StringView("ACCENT_TERTIARY"), Theme::ACCENT_TERTIARY},
    {QLatin1StringView("ACCENT_DARK"), Theme::ACCENT_DARK},
    {QLatin1StringView("SUCCESS"), Theme::SUCCESS},
    {QLatin1StringView("WARNING"), Theme::WARNING},
    {QLatin1StringView("DANGER"), Theme::DANGER},
    {QLatin1StringView("INFO"), Theme::INFO},
    {QLatin1StringView("TEXT_PRIMARY"), Theme::TEXT_PRIMARY},
    {QLatin1StringView("TEXT_SECONDARY"), Theme::TEXT_SECONDARY},
    {QLatin1StringView("TEXT_MUTED"), Theme::TEXT_MUTED},
    {QLatin1StringView("TEXT_DISABLED"), Theme::TEXT_DISABLED},
    {QLatin1StringView("BORDER_SUBTLE"), Theme::BORDER_SUBTLE},
    {QLatin1StringView("BORDER_MEDIUM"), Theme::BORDER_MEDIUM},
    {QLatin1StringView("GRADIENT_ACCENT"), Theme::GRADIENT_ACCENT},
}};

// Raw string, so the stylesheet needs no escaping; it becomes a valid Qt stylesheet only after
// fill. The tooltip inverts the roles, taking TEXT_PRIMARY as its background and BG_ELEVATED as
// its text.
constexpr QLatin1StringView kGlobalStyle{R"(
* {
    font-family: "Helvetica Neue", "Segoe UI", Arial, sans-serif;
}
QMainWindow {
    background-color: @BG_MEDIUM@;
}
QWidget {
    color: @TEXT_PRIMARY@;
    font-size: 13px;
}
QLabel {
    color: @TEXT_PRIMARY@;
    background: transparent;
}
QScrollBar:vertical {
    background: @BG_LIGHT@;
    width: 8px;
    border-radius: 4px;
    margin: 0;
}
QScrollBar::handle:vertical {
    background: @BORDER_MEDIUM@;
    min-height: 30px;
    border-radius: 4px;
}
QScrollBar::handle:vertical:hover {
    background: @ACCENT_PRIMARY@;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    height: 0px;
}
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {
    background: none;
}
QScrollBar:horizontal {
    background: @BG_LIGHT@;
    height: 8px;
    border-radius: 4px;
}
QScrollBar::handle:horizontal {
    background: @BORDER_MEDIUM@;
    min-width: 30px;
    border-radius: 4px;
}
QScrollArea {
    background: transparent;
    border: none;
}
QScrollArea > QWidget > QWidget {
    background: transparent;
}
QSplitter::handle {
    background: @BORDER_SUBTLE@;
    width: 1px;
}
QSplitter::handle:hover {
    background: @ACCENT_PRIMARY@;
}
QToolTip {
    background-color: @TEXT_PRIMARY@;
    color: @BG_ELEVATED@;
    border: none;
    border-radius: 6px;
    padding: 8px 12px;
    font-size: 12px;
}
QMessageBox {
    background-color: @BG_ELEVATED@;
}
QMessageBox QLabel {
    color: @TEXT_PRIMARY@;
}
QMessageBox QPushButton {
    min-width: 80px;
}
)"};

}  // namespace

QString Theme::fill(QLatin1StringView style_template) {
    QString style(style_template);
    for (const auto& [name, value] : kPalette) {
        // Each pass replaces every occurrence of one name, for example both ACCENT_PRIMARY hover
        // rules. Including both @ delimiters stops a name from matching inside a longer one.
        style.replace(QLatin1Char('@') + name + QLatin1Char('@'), value);
    }
    return style;
}

QString Theme::get_stylesheet() {
    // The template is filled again on every call; the result is not cached.
    return fill(kGlobalStyle);
}

}  // namespace tarnwick
