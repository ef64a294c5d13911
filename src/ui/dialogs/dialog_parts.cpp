/*
 * Builds the parts that the dialogs share: a modal, fixed-width frame with the elevated
 * background, plain-text themed labels, captions bound to their fields, a scrolling column for
 * cards, and a cancel/confirm row wired to reject and accept. Every style string carries @NAME@
 * tokens and passes through Theme::fill before Qt sees it. A caller puts a QVBoxLayout on the
 * dialog, adds the heading, fields or a scrolling column to it, and adds the button row last, so
 * the row sits at the bottom of the box layout.
 */
#include "ui/dialogs/dialog_parts.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

void set_dialog_frame(QDialog& dialog, const QString& title, int width) {
    dialog.setWindowTitle(title);
    dialog.setModal(true);
    dialog.setFixedWidth(width);
    dialog.setStyleSheet(Theme::fill(QLatin1StringView("QDialog { background: @BG_ELEVATED@; }")));
}

// Plain text format makes a name containing angle brackets or ampersands show as written instead
// of being read as rich text.
QLabel* dialog_label(const QString& text, QLatin1StringView style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Theme::fill(style));
    return label;
}

QLabel* dialog_heading(const QString& text, QWidget* parent) {
    return dialog_label(
        text, QLatin1StringView("font-size: 18px; font-weight: 700; color: @TEXT_PRIMARY@;"),
        parent);
}

QLabel* field_caption(const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* caption = dialog_label(
        text, QLatin1StringView("font-size: 12px; font-weight: 500; color: @TEXT_SECONDARY@;"),
        parent);
    // With the field as buddy, the caption's mnemonic moves focus to the field.
    caption->setBuddy(buddy);
    return caption;
}

void add_labelled_field(QBoxLayout& column, const QString& label, ModernLineEdit* field) {
    // The caption is parented like the field. The field's accessible name repeats the caption so
    // that a screen reader announces the field by it.
    QLabel* caption = field_caption(label, field, field->parentWidget());
    field->setAccessibleName(label);
    auto* pair = new QVBoxLayout();
    pair->setSpacing(6);
    pair->addWidget(caption);
    pair->addWidget(field);
    column.addLayout(pair);
}

QVBoxLayout* add_scrolling_column(QDialog& dialog, QBoxLayout& layout, const QString& name,
                                  const QString& accessible_name, int minimum_height,
                                  int maximum_height) {
    // The list widget has no parent until setWidget below hands it to the scroll area, which then
    // owns it.
    auto* list = new QWidget;
    list->setObjectName(name + QStringLiteral("List"));
    // The selector uses the object name, for example "#historyList", so transparency applies to
    // this widget only and does not cascade to the cards placed inside it.
    list->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(list->objectName()));
    auto* column = new QVBoxLayout(list);
    // Only the right side gets a margin, leaving room where the vertical scroll bar appears.
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);

    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setAccessibleName(accessible_name);
    // A resizable widget takes the viewport width, so with the horizontal bar off, the cards fit
    // the dialog width instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(minimum_height);
    scroll->setMaximumHeight(maximum_height);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(list);
    // Stretch factor 1 gives the scroll area the spare height of the dialog, within its minimum
    // and maximum.
    layout.addWidget(scroll, 1);
    return column;
}

void add_button_row(QDialog& dialog, QBoxLayout& layout, const QString& confirm_text,
                    const QString& confirm_icon, const QString& confirm_object_name,
                    ConfirmOnEnter enter) {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* cancel = new GhostButton(QCoreApplication::translate("DialogParts", "Abbrechen"),
                                   QString(), &dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QCoreApplication::translate("DialogParts", "Abbrechen"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch();
    auto* confirm = new AccentButton(confirm_text, confirm_icon, &dialog);
    confirm->setObjectName(confirm_object_name);
    confirm->setAccessibleName(confirm_text);
    // With yes, the confirm button is the dialog's default, and Enter presses it.
    confirm->setDefault(enter == ConfirmOnEnter::yes);
    // A QPushButton in a QDialog is auto-default, so either button would become the default once
    // focused. Clearing the flag on both leaves Enter with no button to press.
    if (enter == ConfirmOnEnter::no) {
        cancel->setAutoDefault(false);
        confirm->setAutoDefault(false);
    }
    QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(confirm);
    layout.addLayout(row);
}

}  // namespace tarnwick
