#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QIcon>

#include "ui/message_box.h"
#include "ui/theme/theme.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tarnwick"));
    setGeometry(100, 100, 1400, 900);
    setMinimumSize(1100, 700);

    const QString icon_path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("icons/app_icon.png"));
    if (QFileInfo::exists(icon_path)) {
        setWindowIcon(QIcon(icon_path));
    }

    _setup_ui();

    // Last, so that everything parented to the window (panels, dialogs, boxes) is covered.
    setStyleSheet(Theme::get_stylesheet());
}

void MainWindow::_set_loading(bool loading, const QString& message) {
    progress_bar->setVisible(loading);
    if (loading) {
        progress_bar->setRange(0, 0);
    }
    if (!message.isEmpty()) {
        status_label->setText(message);
    }
}

void MainWindow::_show_toast(const QString& title, const QString& message,
                             const QString& toast_type) {
    show_message_box(this, title, message, icon_for_toast_type(toast_type));
}

void MainWindow::_on_error(const QString& error_msg) {
    _set_loading(false);
    _show_toast(QStringLiteral("Fehler"), error_msg, QStringLiteral("error"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    _remove_graphics_effects();
    event->accept();
}

void MainWindow::_remove_graphics_effects() {
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->graphicsEffect() != nullptr) {
            child->setGraphicsEffect(nullptr);
        }
    }
}

}  // namespace tarnwick
