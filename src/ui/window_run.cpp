#include "ui/window_run.h"

#include <QApplication>

#include "ui/main_window.h"

namespace tarnwick {

int run_window(MainWindow* window) {
    window->show();
    const int exit_code = QApplication::exec();

    QApplication::processEvents();
    window->close();
    window->deleteLater();
    QApplication::processEvents();
    // Outside the event loop deferred deletions wait for an explicit send.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exit_code;
}

}  // namespace tarnwick
