#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "ui/prompts/user_prompts.h"

namespace tarnwick::testkit {

// One box, question or dialog the window showed.
struct ShownPrompt {
    enum class Kind { message, question, dialog };
    Kind kind;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Whether the window it was parented to was already on screen.
    bool parent_visible = false;
};

// Answers the window's prompts from a script and records every one of them. Message boxes are
// dismissed at once. Questions and dialogs take the next scripted answer; one that comes
// without an answer fails the test and is declined.
class ScriptedPrompts final : public UserPrompts {
public:
    // Drives the real dialog (types, clicks); the dialog's own result counts.
    using DialogScript = std::function<void(QDialog&)>;

    void answer_question(bool yes) { questions_.push_back(yes); }
    void answer_dialog(DialogScript script) { dialogs_.push_back(std::move(script)); }

    void show_message(QWidget* parent, const QString& title, const QString& text,
                      QMessageBox::Icon icon) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    bool run_dialog(QDialog& dialog) override;

    std::vector<ShownPrompt> shown;
    // The titles of everything shown, in order.
    QStringList titles() const;
    // Scripted answers that no prompt took.
    std::size_t unused_answers() const { return questions_.size() + dialogs_.size(); }

private:
    std::deque<bool> questions_;
    std::deque<DialogScript> dialogs_;
};

}  // namespace tarnwick::testkit
