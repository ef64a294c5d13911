#pragma once

#include <QLabel>
#include <QLatin1StringView>
#include <QString>

class QBoxLayout;
class QDialog;

namespace tarnwick {

class ModernLineEdit;

// Pieces the window's dialogs share: the fixed-width elevated frame, the heading, field labels
// and the cancel/confirm button row.
void set_dialog_frame(QDialog& dialog, const QString& title, int width);
QLabel* dialog_label(const QString& text, QLatin1StringView style, QWidget* parent);
QLabel* dialog_heading(const QString& text, QWidget* parent);
// A field's caption, with the field as its buddy.
QLabel* field_caption(const QString& text, QWidget* buddy, QWidget* parent);
// A label above its field, in a column.
void add_labelled_field(QBoxLayout& column, const QString& label, ModernLineEdit* field);
enum class ConfirmOnEnter { yes, no };

// "Abbrechen" on the left rejects, the confirm button on the right accepts; Enter presses the
// confirm button only where that is asked for.
void add_button_row(QDialog& dialog, QBoxLayout& layout, const QString& confirm_text,
                    const QString& confirm_icon, const QString& confirm_object_name,
                    ConfirmOnEnter enter = ConfirmOnEnter::yes);

}  // namespace tarnwick
