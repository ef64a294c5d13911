/*
 * Owns the window's worker threads until each has ended and filters their deliveries by visit and
 * shut-down state. start adopts a worker and connects its finished signal to a queued dispose.
 * dispose drops the entry, waits, schedules deletion and emits idle once none remain. At
 * destruction, tenant-changing or already-ended workers are waited for and deleted. Readers still
 * running go to a process-wide list, which detached_workers_running reaps on each call.
 */
#include "ui/session/worker_tracker.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace tarnwick {

namespace {

// Never destroyed, so that the workers stay reachable until the process ends.
std::vector<QThread*>& detached_workers() {
    static auto* workers = new std::vector<QThread*>();
    return *workers;
}

}  // namespace

bool detached_workers_running() {
    // Stopped threads are waited for, which returns at once, and then deleted. Running threads
    // stay in the list, and the result says whether any remain.
    std::erase_if(detached_workers(), [](QThread* worker) {
        if (worker->isRunning()) {
            return false;
        }
        worker->wait();
        delete worker;
        return true;
    });
    return !detached_workers().empty();
}

WorkerTracker::WorkerTracker(std::function<VisitPtr()> current_visit,
                             std::function<void()> hide_busy_bar, QObject* parent)
    : QObject(parent),
      current_visit_(std::move(current_visit)),
      hide_busy_bar_(std::move(hide_busy_bar)) {}

WorkerTracker::~WorkerTracker() {
    // Nothing a worker delivers is handled any more. A worker that changes the tenant is let
    // finish; a read still running is left to end on its own.
    for (const Tracked& tracked : workers_) {
        // Disconnecting removes both the queued dispose and the delivery lambdas, so no slot runs
        // into a tracker being destroyed.
        tracked.worker->disconnect(this);
        if (changes_tenant(tracked.kind) || !tracked.worker->isRunning()) {
            tracked.worker->wait();
            delete tracked.worker;
        } else {
            // The process-wide list now holds the thread, and detached_workers_running deletes it
            // once it has stopped.
            detached_workers().push_back(tracked.worker);
        }
    }
}

bool WorkerTracker::is_stale(const VisitPtr& visit) const {
    // Compares pointer identity. After reset, even the same system has a new Visit. While no visit
    // is current, every non-null visit is stale.
    return visit != current_visit_();
}

bool WorkerTracker::tenant_change_running() const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [](const Tracked& t) { return changes_tenant(t.kind); });
}

void WorkerTracker::adopt(WorkerThread* worker, Kind kind) {
    // Detached from any Qt parent so that deleting the parent cannot destroy a running thread;
    // only dispose or the destructor deletes it.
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
    // A worker that is not tracked, for example one already disposed, is ignored.
    if (found == workers_.end()) {
        return;
    }
    workers_.erase(found);
    worker->wait();
    // The deletion is deferred to the event loop instead of happening inside this slot.
    worker->deleteLater();
    // idle fires only when the last entry goes. Because finished was queued, everything the worker
    // emitted has been handled by then.
    if (workers_.empty()) {
        emit idle();
    }
}

bool WorkerTracker::deliver_end(Kind kind, const VisitPtr& visit) const {
    if (shut_down_) {
        return false;
    }
    if (changes_tenant(kind) || !is_stale(visit)) {
        return true;
    }
    // A stale foreground end still hides the busy bar that its start showed.
    if (kind != Kind::background_refresh && kind != Kind::package_run) {
        hide_busy_bar_();
    }
    return false;
}

bool WorkerTracker::deliver_progress(Kind kind, const VisitPtr& visit) const {
    return !shut_down_ && (changes_tenant(kind) || !is_stale(visit));
}

void WorkerTracker::wait_for_workers(const std::vector<QThread*>& first,
                                     std::chrono::milliseconds limit) {
    // One deadline for all threads. With a 3 s limit and threads needing 2 s and 4 s, the waits
    // take about 2 s and then 1 s.
    const QDeadlineTimer deadline(limit);
    // Tenant-changing workers are skipped here; the destructor waits for them without any limit.
    const auto changes_the_tenant = [this](QThread* thread) {
        return std::any_of(workers_.begin(), workers_.end(), [thread](const Tracked& t) {
            return t.worker == thread && changes_tenant(t.kind);
        });
    };
    std::vector<QThread*> order;
    for (QThread* thread : first) {
        // Null entries are dropped. Threads in `first` that are not tracked are still waited for.
        if (thread != nullptr) {
            order.push_back(thread);
        }
    }
    for (const Tracked& tracked : workers_) {
        // Tracked workers not already listed follow in tracking order, each once.
        if (std::find(order.begin(), order.end(), tracked.worker) == order.end()) {
            order.push_back(tracked.worker);
        }
    }
    for (QThread* thread : order) {
        if (!changes_the_tenant(thread) && thread->isRunning()) {
            // Once the deadline has passed, wait returns at once, so later threads add no delay.
            thread->wait(deadline);
        }
    }
}

bool WorkerTracker::wait_until_idle(std::chrono::milliseconds limit) {
    if (!workers_.empty()) {
        // A local event loop lets the queued deliveries and disposes run, and those are what empty
        // workers_.
        QEventLoop loop;
        connect(this, &WorkerTracker::idle, &loop, &QEventLoop::quit);
        // Whichever comes first, idle or the timer, quits the loop.
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Checked directly, since the loop does not tell which quit ended it.
    return workers_.empty();
}

}  // namespace tarnwick
