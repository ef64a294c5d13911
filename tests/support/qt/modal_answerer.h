#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>

namespace tarnwick::testing {

// What a test saw of a modal message box before it answered it.
struct SeenMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shown = false;
};

// Answers the next modal widget that opens: calls `inspect` on it, then accepts it (a message
// box is answered with its default or first button). Polls from the event loop that the modal
// widget runs, so call it just before the code that opens the box.
void answer_next_modal(std::function<void(QWidget*)> inspect = {});

// Shorthand: answers the next message box and records what it showed into `seen`.
void answer_next_message_box(SeenMessageBox& seen);

}  // namespace tarnwick::testing
