#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QMessageBox>

#include <exception>

#include <cstdio>
#include <cstdlib>

#include "analysis/local_time_zone.h"
#include "core/language.h"
#include "core/no_core_dumps.h"
#include "ui/main_window.h"
#include "ui/session/worker_tracker.h"
#include "ui/window_run.h"

int main(int argc, char** argv) {
    tarnwick::disable_core_dumps();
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
    const int exit_code = tarnwick::run_window(window);
    if (tarnwick::detached_workers_running()) {
        // Only reads still run (every clean-up has ended); they end with the process, before
        // the libraries they use are torn down under them.
        std::fflush(nullptr);
        std::quick_exit(exit_code);
    }
    return exit_code;
}
