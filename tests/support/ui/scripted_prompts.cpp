/*
 * Records every message, question and dialog in `shown` instead of showing it. Answers to
 * questions and scripts for dialogs come from queues filled in advance and are used first in,
 * first out. A prompt with nothing queued adds a gtest failure and counts as no.
 */
#include "support/ui/scripted_prompts.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarnwick::testkit {

void ScriptedPrompts::show_message(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::Icon icon) {
    // Notes whether the parent was on screen when the message came.
    shown.push_back(
        {ShownPrompt::Kind::message, title, text, icon, parent != nullptr && parent->isVisible()});
}

bool ScriptedPrompts::ask_yes_no(QWidget*, const QString& title, const QString& text) {
    shown.push_back({ShownPrompt::Kind::question, title, text, QMessageBox::Question});
    if (questions_.empty()) {
        ADD_FAILURE() << "unexpected question: " << title.toStdString();
        return false;
    }
    const bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

bool ScriptedPrompts::run_dialog(QDialog& dialog) {
    shown.push_back({ShownPrompt::Kind::dialog, dialog.windowTitle(), QString()});
    if (dialogs_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return false;
    }
    DialogScript script = std::move(dialogs_.front());
    dialogs_.pop_front();
    // The result starts as Rejected, so a script that never accepts the dialog yields false.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    script(dialog);
    dialog.hide();
    return dialog.result() == QDialog::Accepted;
}

QStringList ScriptedPrompts::titles() const {
    QStringList result;
    for (const ShownPrompt& prompt : shown) {
        result << prompt.title;
    }
    return result;
}

}  // namespace tarnwick::testkit
