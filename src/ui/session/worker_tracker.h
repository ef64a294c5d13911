#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "ui/session/session_state.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// The one owner of the window's workers. It starts each worker for the visit of a system that
// is current at that moment, drops what a stale worker delivers (its visit has ended: another
// system was chosen, the system was deleted, or chosen anew), and disposes of a worker only once
// its thread has ended: a running thread is never destroyed. Once the window closes, nothing a
// worker delivers is handled any more; workers that change the tenant are waited for, the
// others are left to end with the process.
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

    // The kinds that change the tenant: their deliveries are handled whatever visit is current,
    // the close does not cut them short, and the program waits for them before it ends.
    static constexpr bool changes_tenant(Kind kind) {
        return kind == Kind::cleanup || kind == Kind::restore;
    }

    using TextHandler = std::function<void(const QString&)>;

    // `current_visit` tells which visit is current now; `hide_busy_bar` is what the end of a
    // stale worker still does (never for a background refresh).
    WorkerTracker(std::function<VisitPtr()> current_visit, std::function<void()> hide_busy_bar,
                  QObject* parent = nullptr);
    ~WorkerTracker() override;

    // Connects the worker's signals through the stale rule and starts it. `on_finished` takes
    // the worker's result; `on_progress` is only connected where the worker has progress texts.
    template <typename Worker, typename OnFinished>
    void start(Worker* worker, Kind kind, VisitPtr visit, OnFinished on_finished,
               TextHandler on_error, TextHandler on_progress = {});

    // Connects one more of the worker's signals through the rule of its end signals; before
    // `start`.
    template <typename Worker, typename Signal, typename Handler>
    void deliver_also(Worker* worker, Kind kind, VisitPtr visit, Signal signal, Handler handler);

    // Whether a worker started in `visit` is stale now.
    bool is_stale(const VisitPtr& visit) const;
    // Whether a worker that changes the tenant is running.
    bool tenant_change_running() const;

    // The window closes: from now on nothing that a worker delivers reaches a handler, and no
    // stale end touches the busy bar.
    void shut_down() { shut_down_ = true; }
    bool is_shut_down() const { return shut_down_; }
    // Gives the running workers that do not change the tenant up to `limit` to end, first those
    // in `first`, in that order, then the others. They run side by side, so they share one
    // deadline: the close waits `limit` at most, however many run.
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
    bool deliver_end(Kind kind, const VisitPtr& visit) const;
    bool deliver_progress(Kind kind, const VisitPtr& visit) const;

    std::function<VisitPtr()> current_visit_;
    std::function<void()> hide_busy_bar_;
    std::vector<Tracked> workers_;
    bool shut_down_ = false;
};

// Workers that a window left running when it went away: reads only (listings and analyses),
// since every worker that changes the tenant is waited for. Nothing they deliver is handled.
// The program's end asks for them: while one still runs, the process ends at once instead of
// tearing down the libraries it is using.
bool detached_workers_running();

template <typename Worker, typename OnFinished>
void WorkerTracker::start(Worker* worker, Kind kind, VisitPtr visit, OnFinished on_finished,
                          TextHandler on_error, TextHandler on_progress) {
    adopt(worker, kind);
    connect(worker, &Worker::finished, this,
            [this, kind, visit, on_finished = std::move(on_finished)](const auto& result) {
                if (deliver_end(kind, visit)) {
                    on_finished(result);
                }
            });
    connect(worker, &WorkerThread::error, this,
            [this, kind, visit, on_error = std::move(on_error)](const QString& text) {
                if (deliver_end(kind, visit) && on_error) {
                    on_error(text);
                }
            });
    if constexpr (requires { &Worker::progress; }) {
        if (on_progress) {
            connect(worker, &Worker::progress, this,
                    [this, kind, visit, on_progress = std::move(on_progress)](const QString& text) {
                        if (deliver_progress(kind, visit)) {
                            on_progress(text);
                        }
                    });
        }
    }
    worker->start();
}

template <typename Worker, typename Signal, typename Handler>
void WorkerTracker::deliver_also(Worker* worker, Kind kind, VisitPtr visit, Signal signal,
                                 Handler handler) {
    connect(worker, signal, this,
            [this, kind, visit, handler = std::move(handler)](const auto&... values) {
                if (deliver_end(kind, visit)) {
                    handler(values...);
                }
            });
}

}  // namespace tarnwick
