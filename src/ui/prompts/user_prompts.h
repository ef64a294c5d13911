#pragma once

#include <QMessageBox>
#include <QString>

#include "ui/prompts/message_kind.h"

class QDialog;
class QWidget;

namespace tarnwick {

// The icon of a message box of the given kind: warnings and errors have their own, successes
// and infos show the information icon.
QMessageBox::Icon icon_for(MessageKind kind);
QMessageBox::Icon icon_for_toast_type(const QString& toast_type);

// Every message box, question and dialog of the window goes through one of these, so that tests
// answer them from a script instead of chasing modal widgets.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A modal box with one OK button; returns once it is dismissed. The text is shown as plain
    // text: it may carry what the tenant sent.
    virtual void show_message(QWidget* parent, const QString& title, const QString& text,
                              QMessageBox::Icon icon) = 0;
    // A Yes/No question with No as the default button; true only for Yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    // Runs the dialog modally; true when it was accepted.
    virtual bool run_dialog(QDialog& dialog) = 0;
};

// The real thing: modal boxes and dialogs that the user answers.
class DialogPrompts final : public UserPrompts {
public:
    void show_message(QWidget* parent, const QString& title, const QString& text,
                      QMessageBox::Icon icon) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    bool run_dialog(QDialog& dialog) override;
};

}  // namespace tarnwick
