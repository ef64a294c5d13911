/*
 * Maps a toast kind to a QMessageBox icon and shows a modal box with a single OK button. The
 * comparison is exact, so a kind such as "Warning" or "ERROR" gets the information icon.
 */
#include "ui/message_box.h"

namespace tarnwick {

QMessageBox::Icon icon_for_toast_type(const QString& toast_type) {
    if (toast_type == QLatin1StringView("warning")) {
        return QMessageBox::Warning;
    }
    if (toast_type == QLatin1StringView("error")) {
        return QMessageBox::Critical;
    }
    return QMessageBox::Information;
}

void show_message_box(QWidget* parent, const QString& title, const QString& text,
                      QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

}  // namespace tarnwick
