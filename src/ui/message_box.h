#pragma once

#include <QMessageBox>
#include <QString>

namespace tarnwick {

// The icon of a message box of the given kind: "warning" and "error" have their own, every
// other kind ("success", "info" or anything else) shows the information icon.
QMessageBox::Icon icon_for_toast_type(const QString& toast_type);

// Every modal message box of the window goes through here: a box parented to `parent` with a
// title, a text, one OK button and the icon; returns when the user has dismissed it.
void show_message_box(QWidget* parent, const QString& title, const QString& text,
                      QMessageBox::Icon icon);

}  // namespace tarnwick
