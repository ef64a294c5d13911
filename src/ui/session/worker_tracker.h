#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "storage/system_config.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// The one owner of the window's workers. It starts each worker for the system that is current
// at that moment, drops what a stale worker delivers (its system is no longer current), and
// disposes of a worker only once its thread has ended: a running thread is never destroyed, not
// even when the window goes away (the tracker then waits for it).
class WorkerTracker : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        first_load,          // a system's listing loaded from the tenant
        background_refresh,  // a system's listing refreshed behind a cached one
        package_flows,       // the integration flows of one package
        analysis,
        cleanup,  // always delivered, never cut short when the window closes
        restore,  // a flow brought back to a backup version: handled like a clean-up
        // One analysis of a package run. Its run shows and hides the busy bar itself and hides
        // it when a change of system drops the run, so a stale end leaves the bar alone: it
        // may belong to the next system's load by then.
        package_run,
    };

    using TextHandler = std::function<void(const QString&)>;

    // `current_system` tells which system is current now; `hide_busy_bar` is what the end of a
    // stale worker still does (never for a background refresh).
    WorkerTracker(std::function<SystemPtr()> current_system, std::function<void()> hide_busy_bar,
                  QObject* parent = nullptr);
    ~WorkerTracker() override;

    // Connects the worker's signals through the stale rule and starts it. `on_finished` takes
    // the worker's result; `on_progress` is only connected where the worker has progress texts.
    template <typename Worker, typename OnFinished>
    void start(Worker* worker, Kind kind, SystemPtr system, OnFinished on_finished,
               TextHandler on_error, TextHandler on_progress = {});

    // Whether a worker started for `system` is stale now.
    bool is_stale(const SystemPtr& system) const;

    // Gives every running worker except clean-ups up to `limit` to end, one after the other:
    // first those in `first`, in that order, then the others.
    void wait_for_workers(const std::vector<QThread*>& first, std::chrono::milliseconds limit);

    // Handles deliveries until no worker runs any more (or `limit` passed); true when idle.
    bool wait_until_idle(std::chrono::milliseconds limit = std::chrono::seconds(60));

    std::size_t running_count() const { return workers_.size(); }

signals:
    // The last tracked worker has ended and everything it delivered has been handled.
    void idle();

private:
    struct Tracked {
        WorkerThread* worker;
        Kind kind;
    };

    void adopt(WorkerThread* worker, Kind kind);
    void dispose(WorkerThread* worker);
    // Whether a worker's finished or error reaches its handler; a stale end may still hide the
    // busy bar.
    bool deliver_end(Kind kind, const SystemPtr& system) const;
    bool deliver_progress(Kind kind, const SystemPtr& system) const;
    // The workers that change a tenant: always delivered, never cut short.
    static bool changes_tenant(Kind kind) { return kind == Kind::cleanup || kind == Kind::restore; }

    std::function<SystemPtr()> current_system_;
    std::function<void()> hide_busy_bar_;
    std::vector<Tracked> workers_;
};

template <typename Worker, typename OnFinished>
void WorkerTracker::start(Worker* worker, Kind kind, SystemPtr system, OnFinished on_finished,
                          TextHandler on_error, TextHandler on_progress) {
    adopt(worker, kind);
    connect(worker, &Worker::finished, this,
            [this, kind, system, on_finished = std::move(on_finished)](const auto& result) {
                if (deliver_end(kind, system)) {
                    on_finished(result);
                }
            });
    connect(worker, &WorkerThread::error, this,
            [this, kind, system, on_error = std::move(on_error)](const QString& text) {
                if (deliver_end(kind, system) && on_error) {
                    on_error(text);
                }
            });
    if constexpr (requires { &Worker::progress; }) {
        if (on_progress) {
            connect(
                worker, &Worker::progress, this,
                [this, kind, system, on_progress = std::move(on_progress)](const QString& text) {
                    if (deliver_progress(kind, system)) {
                        on_progress(text);
                    }
                });
        }
    }
    worker->start();
}

}  // namespace tarnwick
