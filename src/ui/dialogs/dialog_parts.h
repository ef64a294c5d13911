#pragma once

#include <QLabel>
#include <QLatin1StringView>
#include <QString>

class QBoxLayout;
class QDialog;
class QVBoxLayout;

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
// A column of cards that scrolls up and down, added to `layout` with the stretch; the cards go
// into the returned column. The column is "{name}List" and the scroll area "{name}Scroll".
QVBoxLayout* add_scrolling_column(QDialog& dialog, QBoxLayout& layout, const QString& name,
                                  const QString& accessible_name, int minimum_height,
                                  int maximum_height);

enum class ConfirmOnEnter { yes, no };

// "Abbrechen" on the left rejects, the confirm button on the right accepts; Enter presses the
// confirm button only where that is asked for.
void add_button_row(QDialog& dialog, QBoxLayout& layout, const QString& confirm_text,
                    const QString& confirm_icon, const QString& confirm_object_name,
                    ConfirmOnEnter enter = ConfirmOnEnter::yes);

}  // namespace tarnwick
