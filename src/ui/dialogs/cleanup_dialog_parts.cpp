/*
 * Builds widgets that the clean-up confirmation dialogs share: a framed banner listing the three
 * clean-up steps, a read-only list of the names to delete sized to its line count, and a line edit
 * prefilled with a version suggestion. Each function creates its widget under `parent`, which owns
 * it, and returns it for the caller to place in its layout.
 */
#include "ui/dialogs/cleanup_dialog_parts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

QFrame* flow_banner(QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("flowBanner"));
    // The #flowBanner ID selector styles only this frame, so its background and border do not
    // cascade into the step labels inside it.
    banner->setStyleSheet(QStringLiteral(
        "#flowBanner { background: #f0fdf4; border: 1px solid #bbf7d0; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget(dialog_label(
        QCoreApplication::translate("CleanupVersionDialog", "Ablauf:"),
        QLatin1StringView("font-weight: 600; color: @SUCCESS@; font-size: 12px;"), banner));
    const QStringList steps = {
        QCoreApplication::translate("CleanupVersionDialog",
                                    "1. Backup-Version erstellen (Sicherung des aktuellen Stands)"),
        QCoreApplication::translate("CleanupVersionDialog", "2. Ungenutzte Ressourcen löschen"),
        QCoreApplication::translate("CleanupVersionDialog",
                                    "3. Neue Version erstellen (bereinigter Stand)"),
    };
    for (const QString& step : steps) {
        column->addWidget(dialog_label(
            step, QLatin1StringView("color: @TEXT_SECONDARY@; font-size: 11px; margin-left: 8px;"),
            banner));
    }
    return banner;
}

QPlainTextEdit* names_list(const QStringList& names, QWidget* parent, int visible_lines) {
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(QStringLiteral("deletionList"));
    list->setAccessibleName(
        QCoreApplication::translate("CleanupVersionDialog", "Zu löschende Ressourcen"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    // One name per line. NoWrap keeps a long name on its own line, so lines match names and the
    // height below counts names.
    list->setPlainText(names.join(QLatin1Char('\n')));
    list->setStyleSheet(Theme::fill(QLatin1StringView(
        "QPlainTextEdit { background: @BG_MEDIUM@; color: @TEXT_PRIMARY@; font-size: 12px; "
        "border: 1px solid @BORDER_SUBTLE@; border-radius: 8px; padding: 4px 8px; }")));
    // The lines are measured in the style sheet's font, which applies once the list is polished.
    // A list that is shown whole needs no scroll bar, though its last line touches the margin.
    list->ensurePolished();
    // The height counts the names clamped to 1..visible_lines, plus 18 pixels. With the default of
    // 6, an empty list is one line tall, 3 names make 3 lines, and 10 names make 6 lines with
    // scrolling. With a line spacing of 16, three names give 66 pixels.
    const int lines = static_cast<int>(std::clamp<qsizetype>(names.size(), 1, visible_lines));
    list->setFixedHeight(list->fontMetrics().lineSpacing() * lines + 18);
    // Only a list taller than visible_lines keeps its vertical scroll bar, shown as needed.
    if (names.size() <= visible_lines) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return list;
}

ModernLineEdit* version_input(const QString& suggestion, const QString& object_name,
                              const QString& accessible_name, QWidget* parent) {
    auto* input = new ModernLineEdit(suggestion, parent);
    // The suggestion is also passed as the placeholder. So a user who clears the field still sees
    // it greyed, yet text(), which callers read, is then empty.
    input->setText(suggestion);
    input->setObjectName(object_name);
    input->setAccessibleName(accessible_name);
    return input;
}

}  // namespace tarnwick
