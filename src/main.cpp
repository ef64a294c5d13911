#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QMessageBox>

#include <exception>

#include "analysis/local_time_zone.h"
#include "core/language.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    tarnwick::name_local_time_zone();
    QApplication app(argc, argv);
    tarnwick::install_language(app);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setFont(QFont(QStringLiteral("Helvetica Neue"), 13));

    tarnwick::MainWindow* window = nullptr;
    try {
        window = new tarnwick::MainWindow();
    } catch (const std::exception& failure) {
        // The settings folder cannot be made or is refused (a link): nothing to work with.
        QMessageBox::critical(nullptr,
                              QCoreApplication::translate("main", "Tarnwick kann nicht starten"),
                              QString::fromStdString(failure.what()));
        return 1;
    }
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
