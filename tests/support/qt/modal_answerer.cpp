/*
 * Answers a modal widget from inside its own event loop by polling QApplication::activeModalWidget
 * from single-shot timers. The first poll is queued with zero delay, so it runs once the modal's
 * exec loop turns. The widget found is inspected, then answered by a message box button,
 * QDialog::accept or close, in that order of preference.
 */
#include "support/qt/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace tarnwick::testing {

namespace {

void accept(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* button = box->defaultButton();
        if (button == nullptr && !box->buttons().isEmpty()) {
            button = box->buttons().first();
        }
        if (button != nullptr) {
            button->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
        return;
    }
    modal->close();
}

// Retries every 5 ms, up to 2000 more times, while nothing modal is active, then stops without any
// report.
void poll(std::function<void(QWidget*)> inspect, int attempts_left) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        if (attempts_left > 0) {
            QTimer::singleShot(5, [inspect = std::move(inspect), attempts_left]() mutable {
                poll(std::move(inspect), attempts_left - 1);
            });
        }
        return;
    }
    if (inspect) {
        inspect(modal);
    }
    accept(modal);
}

}  // namespace

void answer_next_modal(std::function<void(QWidget*)> inspect) {
    QTimer::singleShot(
        0, [inspect = std::move(inspect)]() mutable { poll(std::move(inspect), 2000); });
}

void answer_next_message_box(SeenMessageBox& seen) {
    answer_next_modal([&seen](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen = {box->windowTitle(), box->text(), box->icon(), true};
        }
    });
}

}  // namespace tarnwick::testing
