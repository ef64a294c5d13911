#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstdlib>

#include "analysis/local_time_zone.h"
#include "ui/main_window.h"
#include "ui/session/worker_tracker.h"
#include "ui/window_run.h"

int main(int argc, char** argv) {
    tarnwick::name_local_time_zone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setFont(QFont(QStringLiteral("Helvetica Neue"), 13));

    const int exit_code = tarnwick::run_window(new tarnwick::MainWindow());
    if (tarnwick::detached_workers_running()) {
        // Only reads still run (every clean-up has ended); they end with the process, before
        // the libraries they use are torn down under them.
        std::fflush(nullptr);
        std::quick_exit(exit_code);
    }
    return exit_code;
}
