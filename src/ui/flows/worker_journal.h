#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tarnwick {

// Has `write` record a change worker's end on the worker's own thread, before the worker goes
// on: with no reason when it finished, with the reason when it stopped early. So neither a
// closed window nor a box waiting for the user holds a journal line back.
template <typename Worker, typename Result, typename Write>
void journal_worker_end(Worker* worker, void (Worker::*finished)(const Result&),
                        void (Worker::*aborted)(const Result&, const QString&), Write write) {
    QObject::connect(
        worker, finished, worker,
        [write](const Result& result) { write(result, std::optional<QString>()); },
        Qt::DirectConnection);
    QObject::connect(
        worker, aborted, worker,
        [write](const Result& partial, const QString& reason) {
            write(partial, std::optional<QString>(reason));
        },
        Qt::DirectConnection);
}

}  // namespace tarnwick
