/*
 * Maps toast type texts to message kinds and maps kinds to message box icons. It also implements
 * the dialog prompts as blocking modal runs on the calling thread. Each QMessageBox lives on the
 * stack only for its exec() call.
 */
#include "ui/prompts/user_prompts.h"

#include <QDialog>

namespace tarnwick {

// The comparison is exact and case-sensitive, so "Error" or " error" falls through to info.
MessageKind message_kind_of(const QString& toast_type) {
    if (toast_type == QLatin1StringView("success")) {
        return MessageKind::success;
    }
    if (toast_type == QLatin1StringView("warning")) {
        return MessageKind::warning;
    }
    if (toast_type == QLatin1StringView("error")) {
        return MessageKind::error;
    }
    return MessageKind::info;
}

// Success and info leave the switch and share the information icon returned after it.
QMessageBox::Icon icon_for(MessageKind kind) {
    switch (kind) {
        case MessageKind::warning:
            return QMessageBox::Warning;
        case MessageKind::error:
            return QMessageBox::Critical;
        case MessageKind::success:
        case MessageKind::info:
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::Icon icon_for_toast_type(const QString& toast_type) {
    return icon_for(message_kind_of(toast_type));
}

void DialogPrompts::show_message(QWidget* parent, const QString& title, const QString& text,
                                 QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DialogPrompts::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setTextFormat(Qt::PlainText);
    // With No as the default button, pressing Enter declines instead of confirming.
    box.setDefaultButton(QMessageBox::No);
    // Any result other than Yes counts as No, including a box closed without pressing a button.
    return box.exec() == QMessageBox::Yes;
}

bool DialogPrompts::run_dialog(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tarnwick
