/*
 * Runs a worker's body on the thread and turns any std::exception escaping it into the error
 * signal; the constructor calls register_worker_types first.
 */
#include "workers/worker_thread.h"

#include <exception>

#include "workers/worker_records.h"

namespace tarnwick {

WorkerThread::WorkerThread(QObject* parent) : QThread(parent) {
    register_worker_types();
}

void WorkerThread::run() {
    try {
        body();
    } catch (const std::exception& failure) {
        emit error(to_qstring(failure.what()));
    }
}

QString to_qstring(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace tarnwick
