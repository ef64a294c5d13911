#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tarnwick {

// Runs task(0) to task(count - 1) on threads of their own, at most `max_in_flight` at a time
// (at least one), and returns once all have ended. Tasks must not throw. `on_done(index)` is
// called on the calling thread once per task after it has ended, one call at a time, in the
// order the tasks end; what a task wrote is visible to it. When `on_done` throws, the run still
// waits for the tasks already started, skips the rest and then passes the failure on.
inline void run_bounded(std::size_t count, unsigned max_in_flight,
                        const std::function<void(std::size_t index)>& task,
                        const std::function<void(std::size_t index)>& on_done = {}) {
    std::mutex mutex;
    std::condition_variable task_ended;
    std::vector<std::size_t> ended;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            task(index);
            const std::lock_guard lock(mutex);
            ended.push_back(index);
            task_ended.notify_one();
        }
    };

    const std::size_t wanted = std::min<std::size_t>(count, std::max(1u, max_in_flight));
    std::vector<std::thread> threads;
    for (std::size_t started = 0; started < wanted; ++started) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads already running take the rest
        }
    }
    if (threads.empty() && count > 0) {
        work();  // none could start: this thread does it all
    }

    std::exception_ptr failure;
    std::vector<std::size_t> batch;
    for (std::size_t reported = 0; reported < count;) {
        {
            std::unique_lock lock(mutex);
            task_ended.wait(lock, [&] { return !ended.empty(); });
            batch.swap(ended);
        }
        for (const std::size_t index : batch) {
            ++reported;
            if (on_done && !failure) {
                try {
                    on_done(index);
                } catch (...) {
                    failure = std::current_exception();
                    next = count;  // start no further task
                    reported = count;
                }
            }
        }
        batch.clear();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace tarnwick
