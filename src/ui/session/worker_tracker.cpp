#include "ui/session/worker_tracker.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace tarnwick {

WorkerTracker::WorkerTracker(std::function<SystemPtr()> current_system,
                             std::function<void()> hide_busy_bar, QObject* parent)
    : QObject(parent),
      current_system_(std::move(current_system)),
      hide_busy_bar_(std::move(hide_busy_bar)) {}

WorkerTracker::~WorkerTracker() {
    // Whatever still runs (a clean-up above all) is let finish; nothing it delivers is handled.
    for (const Tracked& tracked : workers_) {
        tracked.worker->disconnect(this);
        tracked.worker->wait();
        delete tracked.worker;
    }
}

bool WorkerTracker::is_stale(const SystemPtr& system) const {
    return system != current_system_();
}

void WorkerTracker::adopt(WorkerThread* worker, Kind kind) {
    worker->setParent(nullptr);
    workers_.push_back({worker, kind});
    // Queued behind everything the worker emitted, so its deliveries are handled first.
    connect(
        worker, &QThread::finished, this, [this, worker] { dispose(worker); },
        Qt::QueuedConnection);
}

void WorkerTracker::dispose(WorkerThread* worker) {
    const auto found = std::find_if(workers_.begin(), workers_.end(),
                                    [worker](const Tracked& t) { return t.worker == worker; });
    if (found == workers_.end()) {
        return;
    }
    workers_.erase(found);
    worker->wait();
    worker->deleteLater();
    if (workers_.empty()) {
        emit idle();
    }
}

bool WorkerTracker::deliver_end(Kind kind, const SystemPtr& system) const {
    if (changes_tenant(kind) || !is_stale(system)) {
        return true;
    }
    if (kind != Kind::background_refresh && kind != Kind::package_run) {
        hide_busy_bar_();
    }
    return false;
}

bool WorkerTracker::deliver_progress(Kind kind, const SystemPtr& system) const {
    return changes_tenant(kind) || !is_stale(system);
}

void WorkerTracker::wait_for_workers(const std::vector<QThread*>& first,
                                     std::chrono::milliseconds limit) {
    auto give_time = [limit](QThread* thread) {
        if (thread != nullptr && thread->isRunning()) {
            thread->wait(QDeadlineTimer(limit));
        }
    };
    std::vector<QThread*> waited;
    for (QThread* thread : first) {
        const bool tracked_cleanup = std::any_of(
            workers_.begin(), workers_.end(),
            [thread](const Tracked& t) { return t.worker == thread && changes_tenant(t.kind); });
        if (thread != nullptr && !tracked_cleanup) {
            give_time(thread);
            waited.push_back(thread);
        }
    }
    for (const Tracked& tracked : workers_) {
        const bool already =
            std::find(waited.begin(), waited.end(), tracked.worker) != waited.end();
        if (!changes_tenant(tracked.kind) && !already) {
            give_time(tracked.worker);
        }
    }
}

bool WorkerTracker::wait_until_idle(std::chrono::milliseconds limit) {
    if (!workers_.empty()) {
        QEventLoop loop;
        connect(this, &WorkerTracker::idle, &loop, &QEventLoop::quit);
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return workers_.empty();
}

}  // namespace tarnwick
